/*
 * Adds up the gold bars that automatic players earn in won battles and compares the sum with
 * prices read from the content pack's record files. Each test plays its battles through
 * barsOfAWin, gets a sorted price list from prices, and expects the bars to cover the cheapest
 * entries. A change to drops, to prices or to how hard a level is can therefore fail a test here,
 * since a battle that is not won counts as a failure too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "Classes/defs/SkillDef.h"
#include "Classes/defs/SkillDefBLL.h"
#include "Classes/defs/ToolsDef.h"
#include "Classes/defs/ToolsDefBLL.h"
#include "Classes/sim/AutoPlayer.h"
#include "Classes/sim/BattleRunner.h"
#include "harness/PackedContentFixture.h"
#include "platform/core/String.h"
#include "platform/scene/Director.h"

// What the gold bars dropped in battle buy between battles, played by the automatic players
// from a fresh start of the game, one battle after another as a player plays them.
namespace {

class RewardBalanceTest : public testing_support::PackedContentFixture {
protected:
    RewardBalanceTest() : PackedContentFixture("data/modelData/Skill16.plist") {}

    void SetUp() override {
        PackedContentFixture::SetUp();
        // Comes after the base set-up, so that nothing done there puts a renderer back; the
        // battles are then played without drawing.
        platform::Director::getInstance()->setRenderer(nullptr);
    }

    // The gold bars a won battle dropped.
    static int barsOfAWin(const std::string& name, int level, int difficulty) {
        std::unique_ptr<AutoPlayer> player = AutoPlayer::create(name);
        const BattleOutcome outcome = BattleRunner::play({level, difficulty, 1}, *player);
        // A battle that is not won marks the test as failed but does not end it, so its bars still
        // enter the sum.
        EXPECT_EQ(outcome.result, BattleOutcome::Result::Won)
            << name << " on level " << level << " " << BattleOutcome::difficultyName(difficulty);
        return outcome.goldBars;
    }

    // The prices of files 1 to `count` of a kind of record, cheapest first.
    template <class Loader> static std::vector<int> prices(const char* pattern, int count) {
        std::vector<int> found;
        for (int number = 1; number <= count; ++number) {
            const char* file = platform::String::createWithFormat(pattern, number)->getCString();
            platform::String* price = Loader::create()->createWithFile(file)->getPrice();
            EXPECT_TRUE(price) << file;
            // A missing price fails the test and counts as 0, so the list still has `count`
            // entries and the callers may take front() or the first three.
            found.push_back(price ? price->intValue() : 0);
        }
        std::sort(found.begin(), found.end());
        return found;
    }
};

TEST_F(RewardBalanceTest, ANoviceWhoWonLevelsOneAndTwoOnEasyCanBuyTheCheapestTool) {
    const int bars = barsOfAWin("novice", 1, 1) + barsOfAWin("novice", 2, 1);
    const std::vector<int> tools = prices<ToolsDefBLL>("data/modelData/Tools%d.plist", 4);
    EXPECT_GE(bars, tools.front()) << "the cheapest tool costs " << tools.front();
}

TEST_F(RewardBalanceTest, AGreedyPlayerWhoWonLevelsOneToFourOnEveryDifficultyCanBuyThreeSkills) {
    int bars = 0;
    for (int level = 1; level <= 4; ++level) {
        for (int difficulty = 1; difficulty <= 3; ++difficulty) {
            bars += barsOfAWin("greedy", level, difficulty);
        }
    }
    const std::vector<int> skills = prices<SkillDefBLL>("data/modelData/Skill%d.plist", 16);
    const int threeCheapest = std::accumulate(skills.begin(), skills.begin() + 3, 0);
    EXPECT_GE(bars, threeCheapest) << "the three cheapest skills cost " << threeCheapest;
}

} // namespace
