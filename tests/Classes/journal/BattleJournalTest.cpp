/*
 * Plays battles of level 2 with a BattleJournal attached to a BattleRecorder, and checks which
 * journal file is left behind and what it holds. The recorder gets its journal before the battle
 * starts and is a local variable, so its destruction plays the part of the game ending. Battle
 * states are compared by their BattleDigest: with the journal's last one, or between two runs of
 * the same battle.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/battle/BattleQuickStart.h"
#include "Classes/battle/GameBLL.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/journal/BattleJournal.h"
#include "Classes/replay/BattleDigest.h"
#include "Classes/replay/BattleRecorder.h"
#include "Classes/replay/ContentDigest.h"
#include "Classes/replay/GameVersion.h"
#include "Classes/replay/ReplayReader.h"
#include "Classes/replay/ScratchSaveFolder.h"
#include "Classes/router/KoEvent.h"
#include "Classes/router/KoSystem.h"
#include "Classes/sim/BattleRunner.h"
#include "Classes/sim/GreedyPlayer.h"
#include "harness/PackedContentFixture.h"
#include "platform/core/Log.h"
#include "platform/input/KeypadDispatcher.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "support/TempDir.h"

namespace {

class BattleJournalTest : public testing_support::PackedContentFixture {
protected:
    BattleJournalTest() : PackedContentFixture("data/modelData/LevelData1.plist") {}

    static std::optional<ReplayRecord> read(const std::string& path, std::string& error) {
        // The journal must match the running game's version, its content and the 960 x 640 size.
        // If the content has no digest, 0 takes its place. The kind of refusal is dropped here;
        // callers get only the error text.
        const ReplayExpectations expected{kGameVersion,
                                          BattleDigest::text(ContentDigest::current().value_or(0)),
                                          platform::Size(960, 640)};
        ReplayReader::Refusal refusal = ReplayReader::Refusal::None;
        return ReplayReader::readJournal(path, expected, error, refusal);
    }

    // Level 2 played by the greedy player for `frames` frames, its journal kept at `path`.
    BattleOutcome play(const std::string& path, std::uint64_t frames) {
        BattleRecorder recorder;
        recorder.addSink(std::make_unique<BattleJournal>(path));
        GreedyPlayer greedy;
        BattleRunner::Setup setup{2, 1, 1, frames};
        BattleOutcome outcome = BattleRunner::play(setup, greedy);
        // Taken before the key below is sent, so that it is the state after the last frame, the
        // one the journal's last digest has to equal.
        digest = BattleDigest::of(KoSystem::sharedKoSystem()->getgameBLL());
        // Between frames, as the shell sends it when the window loses focus.
        platform::Director::getInstance()->getKeypadDispatcher()->dispatchMenuClicked();
        return outcome; // the recorder goes as the game ends: mid-battle, the journal stays
    }

    testing_support::TempDir folder;
    std::uint32_t digest = 0;
};

// 150 frames are two and a half seconds, so the journal must also hold the 30 frames after the
// last full second. The digests are those of frames 0 to 149; the menu key comes after them and so
// carries frame 150.
TEST_F(BattleJournalTest, AGameEndedMidBattleLeavesItsWholeBattleInTheJournal) {
    const std::string path = folder.file("battle-journal.jsonl");
    play(path, 150);
    std::string error;
    std::optional<ReplayRecord> journal = read(path, error);
    ASSERT_TRUE(journal) << error;
    EXPECT_EQ(journal->header.level, 2);
    EXPECT_EQ(journal->digests.size(), 150u) << "every frame, the last half second too";
    EXPECT_EQ(journal->digests.back(), digest);
    EXPECT_EQ(journal->wave, 1);
    ASSERT_FALSE(journal->inputs.empty()) << "the player's touches";
    EXPECT_EQ(journal->inputs.back().kind, ReplayInput::Kind::Key);
    EXPECT_EQ(journal->inputs.back().frame, 150u);
}

// Ten seconds of level 2 with its waves called, the journal kept at `path`; the log meanwhile.
std::vector<std::string> playLoggedAt(const std::string& path, std::uint32_t& digest) {
    BattleRecorder recorder;
    recorder.addSink(std::make_unique<BattleJournal>(path));
    platform::LogCapture log;
    startBattleQuickly(2, 1);
    platform::Director* director = platform::Director::getInstance();
    director->mainLoop(1.0 / 60);
    KoSystem::sharedKoSystem()->getgameBLL()->getgameUILayer()->readyStartGame(nullptr);
    // One frame has already run before the waves were called, so counting from 1 gives 1 + 599 =
    // 600 frames in all.
    for (int frame = 1; frame < 600; ++frame) {
        director->mainLoop(1.0 / 60);
    }
    digest = BattleDigest::of(KoSystem::sharedKoSystem()->getgameBLL());
    // The lines are copied out before the locals are destroyed, so what is logged when the
    // recorder goes is not among them.
    return log.lines();
}

TEST_F(BattleJournalTest, AJournalThatCannotBeWrittenStopsWithOneLineAndTheBattlePlaysOn) {
    ScratchSaveFolder saves;
    std::uint32_t kept = 0;
    // The yardstick: the same battle with a journal that can be written. The comparison rests on
    // equal starts and equal frames leading to equal states.
    playLoggedAt(folder.file("kept.jsonl"), kept);

    // A plain file used as a folder: no file can be opened below it, so this journal fails from
    // the start, while the other one fails midway.
    const std::string notAFolder = folder.file("plain");
    { std::ofstream(notAFolder) << "x"; }
    const std::string full = folder.file("battle-journal.jsonl");
    for (const std::string& path : {full, notAFolder + "/battle-journal.jsonl"}) {
        std::vector<std::string> lines;
        std::uint32_t digest = 0;
        if (path == full) {
            // A disk that fills up a few seconds into the battle: writes past 4 KB fail.
            struct rlimit was = {};
            getrlimit(RLIMIT_FSIZE, &was);
            struct rlimit small = was;
            // Only the soft limit is lowered; the hard one stays, so the old value can be set
            // again without privileges. The limit covers every file the process writes, hence it
            // is lifted right after the battle.
            small.rlim_cur = 4096;
            // By default this signal ends the process when a write passes the limit. Ignored, it
            // lets the write fail with an error that the journal can deal with.
            std::signal(SIGXFSZ, SIG_IGN);
            setrlimit(RLIMIT_FSIZE, &small);
            lines = playLoggedAt(path, digest);
            setrlimit(RLIMIT_FSIZE, &was);
            std::signal(SIGXFSZ, SIG_DFL);
        } else {
            lines = playLoggedAt(path, digest);
        }
        EXPECT_EQ(digest, kept) << path << ": the same battle as with its journal";
        std::size_t said = 0;
        for (const std::string& line : lines) {
            // Adds 1 for a line with the message and 0 otherwise. The total must be exactly 1:
            // neither silence nor a message for each failed write.
            said += line.find("the battle goes on without it") != std::string::npos;
        }
        EXPECT_EQ(said, 1u) << path;
    }
    EXPECT_FALSE(std::filesystem::exists(full)) << "what it had written is not offered later";
}

TEST_F(BattleJournalTest, AWinALossLeavingOrARestartEndsTheJournal) {
    ScratchSaveFolder saves;
    const std::string path = folder.file("battle-journal.jsonl");
    platform::Director* director = platform::Director::getInstance();
    struct Case {
        const char* how;
        std::function<void()> end;
        bool kept; // a restart begins the new battle's journal at once
    };
    // The restart stands last because its journal stays on disk: in a case after it, the check
    // that the journal exists could be met by the old file.
    const std::vector<Case> cases = {
        {"won", [] { KoSystem::sharedKoSystem()->getgameBLL()->gameWin(); }, false},
        {"lost", [] { KoSystem::sharedKoSystem()->getgameBLL()->gameOver(); }, false},
        {"left", [director] { director->replaceScene(platform::Scene::create()); }, false},
        {"restarted", [] { KoSystem::sharedKoSystem()->sendEvent(kEventReplay, nullptr); }, true},
    };
    for (const Case& c : cases) {
        BattleRecorder recorder;
        recorder.addSink(std::make_unique<BattleJournal>(path));
        startBattleQuickly(2, 1);
        stepFrames(90);
        ASSERT_TRUE(std::filesystem::exists(path)) << c.how;
        c.end();
        // Gives a change of scene asked for by end() the frames to take place before the file is
        // looked for.
        stepFrames(2);
        EXPECT_EQ(std::filesystem::exists(path), c.kept) << c.how;
        if (c.kept) {
            std::string error;
            std::optional<ReplayRecord> journal = read(path, error);
            ASSERT_TRUE(journal) << error;
            // The old battle had run 90 frames, so a count below 60 shows that the file was begun
            // anew and not continued.
            EXPECT_LT(journal->digests.size(), 60u) << "the new battle's, from its first frame";
        }
    }
}

} // namespace
