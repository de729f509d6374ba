/*
 * Records battles played by the greedy player, reads the files back and replays them, expecting
 * the same state frame by frame. BattleRecorder writes while BattleRunner plays, ReplayReader
 * turns the file into a ReplayRecord, and ReplayPlayer feeds its inputs to a new battle while the
 * test steps the frames. Before a replay the old battle is let go and the save singletons are
 * purged, so that it starts from the recording and not from what the first run left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "Classes/battle/GameBLL.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/battle/WinLayer.h"
#include "Classes/replay/BattleDigest.h"
#include "Classes/replay/BattleRecorder.h"
#include "Classes/replay/ContentDigest.h"
#include "Classes/replay/GameVersion.h"
#include "Classes/replay/ReplayPlayer.h"
#include "Classes/replay/ReplayReader.h"
#include "Classes/replay/ScratchSaveFolder.h"
#include "Classes/router/KoSystem.h"
#include "Classes/save/LevelBLL.h"
#include "Classes/save/PlayerBLL.h"
#include "Classes/sim/BattleRunner.h"
#include "Classes/sim/GreedyPlayer.h"
#include "Classes/sound/SoundBLL.h"
#include "harness/PackedContentFixture.h"
#include "platform/core/Array.h"
#include "platform/input/KeypadDispatcher.h"
#include "platform/scene/Director.h"
#include "support/TempDir.h"

namespace {

class RecordReplayTest : public testing_support::PackedContentFixture {
protected:
    RecordReplayTest() : PackedContentFixture("data/modelData/LevelData1.plist") {}

    // What a recording has to agree with to be read here: the game's version, the digest of the
    // content pack and the screen size. Without a pack the digest is written as that of 0.
    ReplayExpectations expectations() const {
        return {kGameVersion, BattleDigest::text(ContentDigest::current().value_or(0)),
                platform::Size(960, 640)};
    }

    // A failed read is reported here but still returned as an empty optional, so callers assert on
    // the result before they use it.
    std::optional<ReplayRecord> read(const std::string& path) {
        std::string error;
        std::optional<ReplayRecord> record = ReplayReader::read(path, expectations(), error);
        EXPECT_TRUE(record) << error;
        return record;
    }

    // Level 1 on easy, tutorial and all, won by the greedy player through touches, recorded.
    std::optional<ReplayRecord> recordWin(BattleOutcome& outcome) {
        {
            // The inner block ends the recorder's life before the file is read below.
            BattleRecorder recorder(files.file("win.jsonl"));
            GreedyPlayer greedy;
            outcome = BattleRunner::play({1, 1, 1}, greedy);
            EXPECT_FALSE(recorder.isRecording()) << "the win ended the recording";
        }
        EXPECT_EQ(outcome.result, BattleOutcome::Result::Won);
        return read(files.file("win.jsonl"));
    }

    // Plays the recording back as a fresh run would: no battle held, the saves' keepers made
    // anew from a scratch folder. `afterFrame` looks at the battle after each frame.
    ReplayPlayer::Verdict replay(const ReplayRecord& record, std::uint64_t& differingFrame,
                                 const std::function<void()>& afterFrame = nullptr) {
        // The battle goes before the singletons it may still be using.
        KoSystem::sharedKoSystem()->setgameBLL(nullptr);
        // Made before the purges, so that keepers created from here on find the scratch folder,
        // and alive until the function returns, after the purges at its end.
        ScratchSaveFolder saves;
        PlayerBLL::purgeSharePlayerBLL();
        LevelBLL::purgeSharedLevelBLL();
        SoundBLL::purgeSharedSound();
        ReplayPlayer player(record);
        std::string error;
        EXPECT_TRUE(player.start(error)) << error;
        // Allows one frame more than were recorded: with 600 there are at most 601 steps. A replay
        // that reaches no verdict by then stops as Playing, which the callers' assertions refuse,
        // instead of running forever.
        for (std::uint64_t frame = 0;
             player.verdict() == ReplayPlayer::Verdict::Playing && frame <= record.end.frames;
             ++frame) {
            stepFrames(1);
            if (afterFrame) {
                afterFrame();
            }
        }
        differingFrame = player.differingFrame();
        // Keepers filled from the scratch folder must not outlive it. The battle itself stays
        // held, so that tests can examine its final state through battle().
        PlayerBLL::purgeSharePlayerBLL();
        LevelBLL::purgeSharedLevelBLL();
        return player.verdict();
    }

    GameBLL* battle() const { return KoSystem::sharedKoSystem()->getgameBLL(); }

    testing_support::TempDir files;
};

TEST_F(RecordReplayTest, AWinOfLevelOneRecordedAndReplayedEndsInTheSameState) {
    BattleOutcome outcome;
    std::optional<ReplayRecord> record = recordWin(outcome);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->header.level, 1);
    EXPECT_EQ(record->header.difficulty, 1);
    EXPECT_EQ(record->end.result, "won");
    // Adding a half rounds to the nearest frame: 599.9999 would otherwise be cut to 599 instead of
    // 600.
    EXPECT_EQ(record->end.frames, static_cast<std::uint64_t>(outcome.gameSeconds * 60 + 0.5));
    EXPECT_GT(record->inputs.size(), 20u) << "the tutorial's taps and the player's gestures";

    std::uint64_t differing = 0;
    ASSERT_EQ(replay(*record, differing), ReplayPlayer::Verdict::Matches)
        << "first differing frame " << differing;
    EXPECT_EQ(BattleDigest::of(battle()), record->end.digest);
    // The cast tells the win popup from any other layer that carries the same tag.
    EXPECT_NE(
        dynamic_cast<WinLayer*>(battle()->getgameUILayer()->getChildByTag(GameBLL::kEndPopupTag)),
        nullptr);
    EXPECT_EQ(battle()->getgameLayer()->getCurrLive(), outcome.lives);
}

// The tap on the build ring's button of the first tower built after the tutorial, moved one
// tile to the side, misses the button: that frame's state is the first to differ.
TEST_F(RecordReplayTest, ATouchMovedByATileShowsAtTheFrameItChangesTheBattle) {
    BattleOutcome outcome;
    std::optional<ReplayRecord> record = recordWin(outcome);
    ASSERT_TRUE(record);

    std::optional<std::uint64_t> buildFrame;
    int money = -1;
    std::uint64_t frame = 0;
    std::uint64_t differing = 0;
    // A first, unchanged replay only serves to find the frame of the purchase. The callback runs
    // after each step, so `frame` is the number of the frame just run, counted from 0.
    ASSERT_EQ(replay(*record, differing,
                     [&] {
                         GameBLL* game = battle();
                         bool tutorial =
                             game->getgameUILayer()->getChildByTag(GameBLL::kGuideTag) != nullptr;
                         int now = game->getgameLayer()->getCurrMoney();
                         // Money that fell since the previous frame, with the guide gone, marks a
                         // purchase. The starting value of -1 keeps the first frame out, which has
                         // nothing to compare with; only the first purchase is kept.
                         if (!buildFrame && !tutorial && money >= 0 && now < money) {
                             buildFrame = frame;
                         }
                         money = now;
                         ++frame;
                     }),
              ReplayPlayer::Verdict::Matches);
    ASSERT_TRUE(buildFrame) << "a tower was bought after the tutorial";

    // Worked on as a copy, so the touches differ from the good recording in this one tap.
    ReplayRecord moved = *record;
    int movedEvents = 0;
    for (ReplayInput& input : moved.inputs) {
        if (input.kind == ReplayInput::Kind::Touch && input.frame == *buildFrame) {
            for (platform::Point& point : input.points) {
                // One tile to the right, or to the left where that would leave the 960 wide
                // screen: 800 becomes 928, while 900 would become 1028 and goes to 772.
                point.x += point.x + 128 <= 960 ? 128 : -128;
            }
            ++movedEvents;
        }
    }
    // More or fewer events would mean that something other than a single tap was moved, and the
    // frame expected below would prove nothing.
    ASSERT_EQ(movedEvents, 2) << "the tap's press and release";

    ASSERT_EQ(replay(moved, differing), ReplayPlayer::Verdict::Differs);
    EXPECT_EQ(differing, *buildFrame);
}

TEST_F(RecordReplayTest, TheFileHoldsTheLastBattleFromItsFirstFrameAndInputsByFrame) {
    BattleRecorder recorder(files.file("two.jsonl"));
    GreedyPlayer greedy;
    BattleRunner::play({2, 1, 1, 30}, greedy); // stopped after half a second
    // Unlike a win, running into the frame limit doesn't end the recording. The second battle
    // therefore starts while the first is still being recorded, and must replace it in the file.
    ASSERT_TRUE(recorder.isRecording());

    BattleRunner::Setup second{3, 2, 1, 20};
    BattleRunner::play(second, greedy);
    // Between two frames: numbered by the frames run so far.
    platform::Director::getInstance()->getKeypadDispatcher()->dispatchBackClicked();
    // Frames 0 to 19 have run, so the key counts for frame 20. This step runs that frame, which
    // makes 21 in all.
    stepFrames(1);
    // Ends the recording of an undecided battle, which gives the result "quit". It has to come
    // before the read, as the recorder is still alive then.
    recorder.finish();
    EXPECT_FALSE(recorder.isRecording());

    std::optional<ReplayRecord> record = read(files.file("two.jsonl"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->header.level, 3);
    EXPECT_EQ(record->header.difficulty, 2);
    EXPECT_EQ(record->end.frames, 21u);
    EXPECT_EQ(record->end.result, "quit");
    ASSERT_FALSE(record->inputs.empty());
    EXPECT_EQ(record->inputs.back().kind, ReplayInput::Kind::Key);
    EXPECT_EQ(record->inputs.back().frame, 20u);
}

TEST_F(RecordReplayTest, ARecordingThatCannotBeWrittenIsToldOnceAndTheGamePlaysOn) {
    testing::internal::CaptureStderr();
    // The temporary folder exists but the folders below it don't, so the file can't be opened.
    // Standard error is captured from before this line, to catch the message whenever it comes.
    BattleRecorder recorder(files.file("no/such/folder/x.jsonl"));
    GreedyPlayer greedy;
    BattleOutcome outcome = BattleRunner::play({2, 1, 1, 600}, greedy);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(recorder.hasFailed());
    EXPECT_FALSE(recorder.isRecording());
    // First and last occurrence at the same place means the message isn't repeated. Both would
    // also agree if it were absent, so the next check asks for its other half.
    EXPECT_EQ(said.find("cannot write the recording"), said.rfind("cannot write the recording"))
        << said;
    EXPECT_NE(said.find("the game goes on without it"), std::string::npos) << said;
    // 600 frames at 60 a second. A failed recording must not cut the battle short.
    EXPECT_DOUBLE_EQ(outcome.gameSeconds, 10.0) << "the battle ran its ten seconds";
    EXPECT_FALSE(battle()->getmys()->empty()) << "and the player built";
}

} // namespace
