#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/sim/AutoPlayer.h"
#include "Classes/sim/BattleRunner.h"
#include "harness/PackedContentFixture.h"
#include "platform/scene/Director.h"

// What a designer relies on in the content pack, asked of the game itself: the automatic
// players play every level on the real battle code, through touches, at the fixed step.
namespace {

class ContentBalanceTest : public testing_support::PackedContentFixture {
protected:
    ContentBalanceTest() : PackedContentFixture("data/modelData/LevelData12.plist") {}

    void SetUp() override {
        PackedContentFixture::SetUp();
        // Nothing drawn, as --simulate draws nothing: the battles run several times faster.
        platform::Director::getInstance()->setRenderer(nullptr);
    }

    static BattleOutcome play(const std::string& name, int level, int difficulty, int speed = 1) {
        std::unique_ptr<AutoPlayer> player = AutoPlayer::create(name);
        BattleOutcome outcome = BattleRunner::play({level, difficulty, speed}, *player);
        EXPECT_NE(outcome.result, BattleOutcome::Result::Stopped)
            << name << " on level " << level << " " << BattleOutcome::difficultyName(difficulty)
            << ": past 30 minutes of game time";
        EXPECT_TRUE(outcome.assertions.empty())
            << name << " on level " << level << ": the game reported "
            << outcome.assertions.front();
        return outcome;
    }
};

class LevelBalanceTest : public ContentBalanceTest, public testing::WithParamInterface<int> {};

// The curve, level by level: the novice wins on easy, the greedy player on normal, the planner
// on hard; nothing built loses every difficulty; a harder difficulty never leaves a player more
// lives.
TEST_P(LevelBalanceTest, EachPlayerWinsItsDifficultyAndLivesDoNotRiseWithIt) {
    const int level = GetParam();
    struct Player {
        const char* name;
        int mustWin; // the difficulty it must win, 0 for none
    };
    for (const Player& player :
         {Player{"idle", 0}, Player{"novice", 1}, Player{"greedy", 2}, Player{"planner", 3}}) {
        int livesBefore = 1 << 30;
        for (int difficulty = 1; difficulty <= 3; ++difficulty) {
            const BattleOutcome outcome = play(player.name, level, difficulty);
            const char* name = BattleOutcome::difficultyName(difficulty);
            if (std::string(player.name) == "idle") {
                EXPECT_EQ(outcome.result, BattleOutcome::Result::Lost) << "idle on " << name;
            }
            if (difficulty == player.mustWin) {
                EXPECT_EQ(outcome.result, BattleOutcome::Result::Won)
                    << player.name << " on " << name << ": " << outcome.lives << " lives, wave "
                    << outcome.waveReached << "/" << outcome.waves;
            }
            EXPECT_LE(outcome.lives, livesBefore)
                << player.name << ": more lives left on " << name << " than on the easier one";
            livesBefore = outcome.lives;
        }
    }
}

// Range leaves out its upper end, so this makes twelve tests, level1 to level12.
INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelBalanceTest, testing::Range(1, 13),
                         [](const testing::TestParamInfo<int>& info) {
                             return "level" + std::to_string(info.param);
                         });

TEST_F(ContentBalanceTest, GreedyWinsLevelOneOnEveryDifficultyAtBothSpeeds) {
    // Two speeds and three difficulties make six battles. Running faster must not turn a win into
    // a loss.
    for (int speed = 1; speed <= 2; ++speed) {
        for (int difficulty = 1; difficulty <= 3; ++difficulty) {
            BattleOutcome outcome = play("greedy", 1, difficulty, speed);
            EXPECT_EQ(outcome.result, BattleOutcome::Result::Won)
                << BattleOutcome::difficultyName(difficulty) << " at speed " << speed << ": "
                << outcome.lives << " lives, wave " << outcome.waveReached << "/" << outcome.waves;
        }
    }
}

} // namespace
