// What keeping the battle journal costs, and how long carrying a long battle on takes.
//
// 1. The heaviest battle (HeaviestBattle.h: level 12 on hard, a tower on every tile, every wave
//    at once), drawn offscreen at 960 x 640, with the run's recorder keeping a journal on the
//    disk: each frame's own time against the recorder's before and after it (the digest, the
//    states line once a second with its sync to the disk), with a tap (a touch that begins and
//    one that ends, each made durable) every half second, a fast player's pace. Interleaved
//    rounds of two seconds of game time; per round, the journal's time as a share of the
//    frames' time.
// 2. Carrying on a long battle: the recorded level 12 battle (13.3 minutes of game time, won
//    by the greedy player), its journal cut one frame before the win, carried on from the
//    start as the game does; per round, the wall time, and the same scaled to 15 minutes of
//    game time.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HeaviestBattle.h"
#include "Ratios.h"

#include "Classes/app/RouterScreens.h"
#include "Classes/journal/BattleJournal.h"
#include "Classes/journal/JournalLines.h"
#include "Classes/journal/JournalResume.h"
#include "Classes/replay/BattleDigest.h"
#include "Classes/replay/BattleRecorder.h"
#include "Classes/replay/ContentDigest.h"
#include "Classes/replay/GameVersion.h"
#include "Classes/replay/ReplayReader.h"
#include "Classes/save/LevelBLL.h"
#include "Classes/save/PlayerBLL.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/scene/Scheduler.h"

namespace {

using bench::Clock;
using bench::secondsSince;

constexpr int kRounds = 7;
constexpr int kFramesPerRound = 120;
constexpr int kFramesBetweenTaps = 30;

std::vector<double> journalShares(const std::string& folder) {
    std::unique_ptr<platform::OffscreenRenderer> target =
        platform::OffscreenRenderer::create(960, 640);
    if (!target) {
        std::printf("journal: no offscreen target\n");
        return {};
    }
    bench::HeaviestBattle battle(target.get());
    if (!battle.ok()) {
        std::printf("journal: the content pack's level 12 could not be loaded\n");
        return {};
    }
    platform::Director* director = platform::Director::getInstance();
    BattleRecorder recorder;
    auto kept = std::make_unique<BattleJournal>(folder + "battle-journal.jsonl");
    BattleJournal* journal = kept.get();
    recorder.addSink(std::move(kept));
    // Its own frame calls are timed apart from the frame's.
    director->removeFrameObserver(&recorder);

    std::vector<double> shares;
    std::vector<double> frames, journaling;
    long frame = 0;
    for (int round = 0; round < kRounds; ++round) {
        double frameSeconds = 0, journalSeconds = 0;
        for (int i = 0; i < kFramesPerRound; ++i, ++frame) {
            Clock::time_point start = Clock::now();
            recorder.frameWillRun();
            if (frame % kFramesBetweenTaps == 0 || frame % kFramesBetweenTaps == 2) {
                ReplayInput tap;
                tap.frame = recorder.frames();
                tap.phase = frame % kFramesBetweenTaps == 0
                                ? platform::TouchDispatcher::Phase::Began
                                : platform::TouchDispatcher::Phase::Ended;
                tap.ids = {0};
                tap.points = {platform::Point(480, 320)};
                journal->input(tap);
            }
            double before = secondsSince(start);
            start = Clock::now();
            battle.frame();
            double own = secondsSince(start);
            start = Clock::now();
            recorder.frameDidRun();
            double after = secondsSince(start);
            frameSeconds += own;
            journalSeconds += before + after;
            frames.push_back(own);
            journaling.push_back(before + after);
            // A restarted battle reset the director: the recorder is heard no more by it.
            director->removeFrameObserver(&recorder);
        }
        shares.push_back(100.0 * journalSeconds / frameSeconds);
    }
    std::printf("\nthe journal beside the heaviest frame, %d interleaved rounds of %d frames\n",
                kRounds, kFramesPerRound);
    std::printf("  frame:   median %.3f ms, 90th percentile %.3f ms\n",
                bench::percentile(frames, 0.5) * 1e3, bench::percentile(frames, 0.9) * 1e3);
    std::printf("  journal: median %.4f ms, 90th percentile %.4f ms, slowest %.3f ms\n",
                bench::percentile(journaling, 0.5) * 1e3, bench::percentile(journaling, 0.9) * 1e3,
                bench::percentile(journaling, 1.0) * 1e3);
    std::printf("  failed: %s\n", journal->hasFailed() ? "yes" : "no");
    return shares;
}

std::vector<double> carryOnSeconds(const std::string& folder, double& gameMinutes) {
    bench::prepareOnce();
    platform::Director* director = platform::Director::getInstance();
    director->reset();
    director->setDesignResolutionSize(960, 640, platform::ResolutionPolicy::ExactFit);
    director->setFrameSize(960, 640);
    director->setAnimationInterval(bench::kStep);
    director->setRenderer(nullptr);
    addGameScreens(*KoSystem::sharedKoSystem());

    const ReplayExpectations expected{kGameVersion,
                                      BattleDigest::text(ContentDigest::current().value_or(0)),
                                      platform::Size(960, 640)};
    std::string error;
    std::optional<ReplayRecord> recording =
        ReplayReader::read("tests/Classes/replay/recordings/level12.jsonl", expected, error);
    if (!recording) {
        std::printf("journal: %s\n", error.c_str());
        return {};
    }
    // As the journal held it one frame before the win.
    ReplayRecord cut = *recording;
    cut.digests.pop_back();
    while (!cut.inputs.empty() && cut.inputs.back().frame > cut.digests.size()) {
        cut.inputs.pop_back();
    }
    const std::string path = folder + "battle-journal.jsonl";
    gameMinutes = double(cut.digests.size()) / 3600.0;

    std::vector<double> rounds;
    for (int round = 0; round < 3; ++round) {
        // As a start finds the folder: the journal on the disk, read and checked, carried on.
        platform::FileUtils::writeFileAtomically(path, JournalLines::of(cut));
        KoSystem::sharedKoSystem()->setgameBLL(nullptr);
        director->getScheduler()->setTimeScale(1.0f);
        PlayerBLL::purgeSharePlayerBLL();
        LevelBLL::purgeSharedLevelBLL();
        BattleRecorder recorder;
        recorder.addSink(std::make_unique<BattleJournal>(path));
        Clock::time_point start = Clock::now();
        ReplayReader::Refusal refusal = ReplayReader::Refusal::None;
        std::optional<ReplayRecord> journal =
            ReplayReader::readJournal(path, expected, error, refusal);
        if (!journal || !JournalResume::carryOn(*journal, recorder, true, error)) {
            std::printf("journal: the level 12 battle was not carried on: %s\n", error.c_str());
            return {};
        }
        rounds.push_back(secondsSince(start));
    }
    return rounds;
}

} // namespace

int main() {
    char made[] = "bench-journal-XXXXXX";
    const std::filesystem::path under = std::filesystem::temp_directory_path() / made;
    std::string pattern = under.string();
    if (!mkdtemp(pattern.data())) {
        std::printf("journal: no folder for the journal\n");
        return 1;
    }
    const std::string folder = pattern + "/";
    std::vector<double> shares = journalShares(folder);
    double minutes = 0;
    std::vector<double> seconds = carryOnSeconds(folder, minutes);
    std::filesystem::remove_all(pattern);
    if (shares.empty() || seconds.empty()) {
        return 1;
    }
    std::printf("\ncarrying on the level 12 battle, %.1f minutes of game time: %.2f s a round\n",
                minutes, bench::percentile(seconds, 0.5));
    std::vector<double> fifteen;
    for (double s : seconds) {
        fifteen.push_back(s * 15.0 / minutes);
    }
    bench::reportRounds("journal / heaviest frame, %", shares, "%.3f");
    bench::reportRounds("carrying on a 15-minute battle, s", fifteen, "%.2f");
    return 0;
}
