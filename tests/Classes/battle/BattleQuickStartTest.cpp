/*
 * Checks the quick start of a battle in two halves: the parser that turns a text such as "7:3"
 * into a level and a difficulty, and the start itself. The parser is driven by tables of accepted
 * and refused texts. The start is then checked through the battle's own state after one frame,
 * down to the strength of an enemy in the first wave.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "Classes/battle/BattleQuickStart.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/battle/GameUILayer.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"

namespace battle_test {
namespace {

TEST(BattleOptionTest, ReadsALevelAndAnOptionalDifficulty) {
    // Without a colon the difficulty is 1, and leading zeros are dropped: "04:02" gives level 4,
    // difficulty 2.
    const struct {
        const char* value;
        int level;
        int difficulty;
    } good[] = {{"1", 1, 1}, {"12", 12, 1}, {"7:1", 7, 1}, {"7:3", 7, 3}, {"04:02", 4, 2}};
    for (const auto& c : good) {
        std::string error;
        std::optional<QuickBattle> battle = parseBattleOption(c.value, error);
        // Stops the test on a refusal, since the lines below read through the optional.
        ASSERT_TRUE(battle.has_value()) << c.value << ": " << error;
        EXPECT_EQ(battle->level, c.level) << c.value;
        EXPECT_EQ(battle->difficulty, c.difficulty) << c.value;
        EXPECT_TRUE(error.empty());
    }
}

TEST(BattleOptionTest, RefusesAnythingElseWithAMessage) {
    // Up to "99999999999" the level itself is refused. From "3:" on, level 3 is good, so the
    // message has to be about the difficulty instead.
    const struct {
        const char* value;
        const char* says;
    } bad[] = {
        {"", "level from 1 to 12"},
        {"0", "level from 1 to 12"},
        {"13", "level from 1 to 12"},
        {"-1", "level from 1 to 12"},
        {"+3", "level from 1 to 12"},
        {"3x", "level from 1 to 12"},
        {" 3", "level from 1 to 12"},
        {"three", "level from 1 to 12"},
        {"99999999999", "level from 1 to 12"},
        {"3:", "difficulty from 1 (easy) to 3 (hard)"},
        {"3:0", "difficulty from 1 (easy) to 3 (hard)"},
        {"3:4", "difficulty from 1 (easy) to 3 (hard)"},
        {"3:2:1", "difficulty from 1 (easy) to 3 (hard)"},
        {"3:hard", "difficulty from 1 (easy) to 3 (hard)"},
    };
    for (const auto& c : bad) {
        std::string error;
        EXPECT_FALSE(parseBattleOption(c.value, error).has_value()) << c.value;
        // Looks for a part of the message only, so the wording around it may change.
        EXPECT_NE(error.find(c.says), std::string::npos) << c.value << ": " << error;
    }
}

using BattleQuickStartTest = BattleTest;

// The battle starts on the level's definition file at the chosen difficulty, skipping the
// menus.
TEST_F(BattleQuickStartTest, StartsTheLevelsBattleAtTheChosenDifficulty) {
    // The file says difficulty "1" while the start asks for 3, so the "3" read back below can only
    // come from the call.
    writeLevelFile(5, {.id = "5", .lv = "1", .lives = "12", .money = "340"});
    startBattleQuickly(5, 3);
    stepFrames(1);
    ASSERT_NE(game(), nullptr);
    ASSERT_NE(game()->getlevel(), nullptr);
    EXPECT_EQ(game()->getlevel()->getLevelID()->getString(), "5");
    EXPECT_EQ(game()->getlevel()->getLevelLv()->getString(), "3");
    EXPECT_EQ(platform::Director::getInstance()->getRunningScene(), hud()->getParent());
    EXPECT_EQ(mapLayer()->getCurrLive(), 12);
    EXPECT_EQ(mapLayer()->getCurrMoney(), 340);
    game()->attack(1);
    ASSERT_FALSE(enemies().empty());
    EXPECT_FLOAT_EQ(enemies()[0]->getMaxHp(), 120); // hard
}

} // namespace
} // namespace battle_test
