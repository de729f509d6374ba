/*
 * Plays whole battles with the automatic players and holds the outcomes to a few balance rules:
 * idle loses, lives left do not rise with the difficulty, and greedy wins level 1. Each battle
 * goes through play(), which also fails the test when a run was stopped or reported an assertion,
 * so the tests themselves compare only results and lives. The sweep over the levels is a
 * parameterised suite, which reports each level as a test of its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/sim/AutoPlayer.h"
#include "Classes/sim/BattleRunner.h"
#include "harness/PackedContentFixture.h"
#include "platform/scene/Director.h"

// What a designer relies on in the content pack, asked of the game itself: the automatic
// players play every level on the real battle code, through touches, at the fixed step.
namespace {

// These are the names AutoPlayer::create() is asked for; "idle" is also compared by text below.
const char* const kPlayers[] = {"idle", "greedy", "planner"};

class ContentBalanceTest : public testing_support::PackedContentFixture {
protected:
    ContentBalanceTest() : PackedContentFixture("data/modelData/LevelData12.plist") {}

    void SetUp() override {
        PackedContentFixture::SetUp();
        // Nothing drawn, as --simulate draws nothing: the battles run several times faster.
        platform::Director::getInstance()->setRenderer(nullptr);
    }

    // A new player is made for each battle, so no plan carries over from the one before. The
    // checks are EXPECTs because an ASSERT cannot be used in a function that returns a value, so
    // the outcome comes back even after a failure.
    static BattleOutcome play(const std::string& name, int level, int difficulty, int speed) {
        std::unique_ptr<AutoPlayer> player = AutoPlayer::create(name);
        BattleOutcome outcome = BattleRunner::play({level, difficulty, speed}, *player);
        EXPECT_NE(outcome.result, BattleOutcome::Result::Stopped)
            << name << " on level " << level << " " << BattleOutcome::difficultyName(difficulty)
            << ": past 30 minutes of game time";
        // The message reads the first assertion only when the check fails, and then the list is
        // not empty.
        EXPECT_TRUE(outcome.assertions.empty())
            << name << " on level " << level << ": the game reported "
            << outcome.assertions.front();
        return outcome;
    }
};

class LevelBalanceTest : public ContentBalanceTest, public testing::WithParamInterface<int> {};

// Nothing built loses every level; a harder difficulty never leaves a player more lives.
TEST_P(LevelBalanceTest, IdleLosesAndLivesDoNotRiseWithTheDifficulty) {
    const int level = GetParam();
    for (const char* player : kPlayers) {
        // Starts above any life count a battle could leave, so the easiest difficulty passes its
        // comparison.
        int livesBefore = 1 << 30;
        for (int difficulty = 1; difficulty <= 3; ++difficulty) {
            BattleOutcome outcome = play(player, level, difficulty, 1);
            if (std::string(player) == "idle") {
                EXPECT_EQ(outcome.result, BattleOutcome::Result::Lost)
                    << "idle on " << BattleOutcome::difficultyName(difficulty);
            }
            // Equal is allowed: 8, 8, 5 lives pass, while 5, 6 fail at the second difficulty.
            EXPECT_LE(outcome.lives, livesBefore)
                << player << ": more lives left on " << BattleOutcome::difficultyName(difficulty)
                << " than on the easier one";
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
