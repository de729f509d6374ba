#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "Classes/replay/BattleDigest.h"
#include "Classes/replay/ContentDigest.h"
#include "Classes/replay/GameVersion.h"
#include "Classes/replay/ReplayPlayer.h"
#include "Classes/replay/ReplayReader.h"
#include "Classes/replay/ScratchSaveFolder.h"
#include "Classes/router/KoSystem.h"
#include "Classes/save/LevelBLL.h"
#include "Classes/save/PlayerBLL.h"
#include "Classes/sound/SoundBLL.h"
#include "harness/PackedContentFixture.h"

namespace {

// One battle of every level, won by the greedy player and kept as it was played: each must
// still replay, frame by frame, into the states it was recorded in. A change to the battle code
// that moves any unit, counter or tower by a bit shows here with the first frame it differs in.
// A change of the content pack on purpose needs the recordings made anew (the folder's README).
class RecordedBattlesTest : public testing_support::PackedContentFixture,
                            public testing::WithParamInterface<int> {
protected:
    RecordedBattlesTest() : PackedContentFixture("data/modelData/LevelData1.plist") {}

    static std::string recording(int level) {
        char name[64];
        std::snprintf(name, sizeof name, "tests/Classes/replay/recordings/level%02d.jsonl", level);
        return name;
    }
};

TEST_P(RecordedBattlesTest, ReplaysToItsRecordedDigests) {
    const ReplayExpectations expected{kGameVersion,
                                      BattleDigest::text(ContentDigest::current().value_or(0)),
                                      platform::Size(960, 640)};
    std::string error;
    std::optional<ReplayRecord> record = ReplayReader::read(recording(GetParam()), expected, error);
    ASSERT_TRUE(record) << error;
    ASSERT_EQ(record->header.level, GetParam());
    EXPECT_EQ(record->end.result, "won");

    // As a fresh run replays: no battle held, the saves' keepers made anew in a scratch folder.
    KoSystem::sharedKoSystem()->setgameBLL(nullptr);
    ScratchSaveFolder saves;
    PlayerBLL::purgeSharePlayerBLL();
    LevelBLL::purgeSharedLevelBLL();
    SoundBLL::purgeSharedSound();
    ReplayPlayer player(*record);
    ASSERT_TRUE(player.start(error)) << error;
    for (std::uint64_t frame = 0;
         player.verdict() == ReplayPlayer::Verdict::Playing && frame <= record->end.frames;
         ++frame) {
        stepFrames(1);
    }
    EXPECT_EQ(player.verdict(), ReplayPlayer::Verdict::Matches) << player.report();
    EXPECT_EQ(player.framesPlayed(), record->end.frames);
    EXPECT_EQ(BattleDigest::of(KoSystem::sharedKoSystem()->getgameBLL()), record->end.digest);
    PlayerBLL::purgeSharePlayerBLL();
    LevelBLL::purgeSharedLevelBLL();
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, RecordedBattlesTest, testing::Range(1, 13),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

} // namespace
