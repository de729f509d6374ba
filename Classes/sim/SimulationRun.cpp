/*
 * Plays the requested battles in order through BattleRunner while the director has no renderer or
 * drawing view, then restores both and prints one report. Each battle gets its own player and
 * setup; the saved journal and the set of messages already reported are shared by the whole run.
 * The report goes to standard output and the messages written here to the error stream, so the
 * JSON can be piped on.
 */
#include "Classes/sim/SimulationRun.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <set>

#include "Classes/journal/BattleJournal.h"
#include "Classes/journal/JournalCheck.h"
#include "Classes/sim/AutoPlayer.h"
#include "Classes/sim/BattleRunner.h"
#include "Classes/sim/SimulationReport.h"
#include "platform/core/FileUtils.h"
#include "platform/render/DrawingView.h"
#include "platform/scene/Director.h"

int SimulationRun::run(const SimulationRequest& request) {
    platform::Director* director = platform::Director::getInstance();
    // No drawing: the frames are for the battle only.
    platform::Renderer* renderer = director->getRenderer();
    platform::DrawingView* view = director->getDrawingView();
    // The two pointers saved above are needed to restore the director after the last battle, so a
    // return added in between would have to restore them too.
    director->setRenderer(nullptr);
    director->setDrawingView(nullptr);

    std::optional<ReplayRecord> journal;
    // Without a battle to resume the run still goes on: journal stays empty and every battle
    // begins anew.
    if (request.resume) {
        JournalOffer offer = JournalCheck::look(BattleJournal::pathInSaveFolder());
        if (offer.state == JournalOffer::State::Ready) {
            journal = std::move(offer.record);
        } else {
            std::fprintf(stderr, "ramparts: --resume: there is no battle to carry on\n");
        }
    }
    std::vector<BattleOutcome> outcomes;
    std::set<std::string> reported;
    for (const SimulationRequest::Battle& battle : request.battles) {
        // A fresh player for every battle: nothing learnt carries over.
        std::unique_ptr<AutoPlayer> player = AutoPlayer::create(request.player);
        BattleRunner::Setup setup;
        setup.level = battle.level;
        setup.difficulty = battle.difficulty;
        setup.speed = request.speed;
        // `--save-dir` names the folder to play in: its wallet, and a journal kept there.
        setup.ownSaveFolder = !platform::FileUtils::shared().getWritablePathSetting().empty();
        if (journal && journal->header.level == battle.level &&
            journal->header.difficulty == battle.difficulty) {
            // Points into journal, which must therefore stay untouched until play returns. Battles
            // that don't match leave it waiting: with "all" and a journal of level 3, difficulty
            // 2, seven battles start fresh and the eighth is carried on.
            setup.carryOn = &*journal;
        }
        BattleOutcome outcome = BattleRunner::play(setup, *player);
        outcome.player = request.player;
        for (const std::string& message : outcome.assertions) {
            // insert reports true only for a message not seen before, so the level and difficulty
            // printed are those of the first battle that raised it.
            if (reported.insert(message).second) {
                std::fprintf(stderr, "ramparts: level %d %s: the game reported: %s\n", battle.level,
                             BattleOutcome::difficultyName(battle.difficulty), message.c_str());
            }
        }
        outcomes.push_back(std::move(outcome));
        if (setup.carryOn) {
            journal.reset(); // carried on once
        }
    }

    director->setDrawingView(view);
    director->setRenderer(renderer);
    const std::string report =
        request.format == SimulationRequest::Format::Json
            ? SimulationReport::json(request.player, request.speed, outcomes)
            : SimulationReport::table(request.player, request.speed, outcomes);
    std::fputs(report.c_str(), stdout);
    std::fflush(stdout);
    return 0;
}
