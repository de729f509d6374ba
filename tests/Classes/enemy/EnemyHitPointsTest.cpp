#include <gtest/gtest.h>

#include "Classes/enemy/EnemyEntity.h"
#include "Classes/enemy/EnemyFactory.h"
#include "EnemyFixture.h"
#include "platform/armature/Armature.h"
#include "platform/core/Array.h"
#include "platform/core/String.h"

namespace enemy_test {
namespace {

class EnemyHitPointsTest : public EnemyTest {};

// Definition "Hp", wave level from the factory, then the battle's difficulty, as the battle
// applies them. The level factor is rounded to float before the product; the difficulty's
// product is taken in double and rounded.
TEST_F(EnemyHitPointsTest, ScaledByWaveLevelThenDifficulty) {
    struct Case {
        const char* hp;
        const char* group;
        LevelRank rank;
        float expected;
    } cases[] = {
        // 100 x float(1.2) rounds to 120.000008, the "120" the balance was made with.
        {"100", "1-1-3", LevelRankHard, 144.000015f},
        {"100", "1-1-3", LevelRankEasy, 96.0000076f},
        {"100", "1-1-3", LevelRankNormal, 120.000008f},
        {"100", "1-1-0", LevelRankNormal, 100.0f},  // no level: unscaled
        {"100", "1-1-0.5", LevelRankNormal, 90.0f}, // level 0.5 truncates to 0: x 0.9
        {"100", "1-1", LevelRank(7), 100.0f},       // an unknown rank leaves it
        // 33.3 x float(1.3) = 43.2899971 (all-double would give 43.2900009), then
        // double(43.2899971) x 0.8 = 34.6319962 (a float 0.8 would give 34.632).
        {"33.3", "1-1-4", LevelRankEasy, 34.6319962f},
        {"33.3", "1-1-4", LevelRankNormal, 43.2899971f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hp) + " " + c.group);
        writeEnemyData(1, EnemyKind{.hp = c.hp});
        platform::Array* wave = platform::Array::create();
        wave->addObject(platform::String::create(c.group));
        platform::Array* enemies = EnemyFactory::createEnemyForConfig(wave);
        ASSERT_EQ(enemies->count(), 1u);
        auto* enemy = enemies->objectAs<EnemyEntity>(0);
        enemy->setCurrLevelRank(c.rank);
        EXPECT_EQ(enemy->getMaxHp(), c.expected);
        EXPECT_EQ(enemy->getCurrHp(), c.expected);
    }
    EXPECT_TRUE(capturedLog().assertions().empty());
}

TEST_F(EnemyHitPointsTest, DifficultyNotSetIsReportedAndLeavesHitPoints) {
    writeEnemyData(1, EnemyKind{.hp = "100"});
    EnemyEntity* enemy = addEnemy(1);
    enemy->setCurrLevelRank(LevelRankNotSet);
    EXPECT_EQ(enemy->getMaxHp(), 100.0f);
    EXPECT_EQ(capturedLog().assertions(), std::vector<std::string>{"level rank not init"});
}

TEST_F(EnemyHitPointsTest, ArmourIsTakenOffEveryHitWhichCostsAtLeastFiveUpToTheArmour) {
    struct Case {
        const char* defence;
        float damage;
        float left;
    } cases[] = {
        {"20", 50, 70}, {"20", 20, 95}, {"20", 15, 95},
        {"20", 5, 95},  {"20", 21, 99}, // just above the armour: only the excess counts
        {"-10", 3, 97},                 // negative armour counts as none
        {"0", 3, 97},   {"0", 150, 0},  // never below 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("defence ") + c.defence + " damage " + std::to_string(c.damage));
        writeEnemyData(1, EnemyKind{.hp = "100", .defence = c.defence});
        EnemyEntity* enemy = addEnemy(1);
        enemy->subCurrHp(c.damage);
        EXPECT_EQ(enemy->getCurrHp(), c.left);
        EXPECT_EQ(enemy->getMaxHp(), 100.0f);
        EXPECT_EQ(enemy->isLive(), c.left > 0);
        EXPECT_EQ(enemy->getIsCollision(), c.left > 0) << "a killing hit starts dying";
    }
}

TEST_F(EnemyHitPointsTest, AHitFlashesTheCreatureRedAndBack) {
    writeEnemyData(1, EnemyKind{.hp = "100"});
    EnemyEntity* enemy = addEnemy(1);
    enemy->subCurrHp(10);
    stepFrames(framesFor(0.1));
    EXPECT_EQ(enemy->getArmature()->getColor(), (platform::Color3B{255, 0, 0}));
    stepFrames(framesFor(0.1));
    EXPECT_EQ(enemy->getArmature()->getColor(), (platform::Color3B{255, 255, 255}));
}

} // namespace
} // namespace enemy_test
