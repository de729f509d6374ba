/*
 * Covers the way from a wave's text to its enemies. KoResolveArray::enemySplit() cuts the text at
 * its commas, and EnemyFactory::createEnemyForConfig() turns each group, written as
 * id-count-level, into that many enemies with hit points scaled by the level. made() runs both and
 * reduces the result to pairs, so a whole wave can be compared at once. The remaining tests look
 * at log lines, refused groups, a null wave and a kind without a definition.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/defs/KoResolveArray.h"
#include "Classes/enemy/EnemyEntity.h"
#include "Classes/enemy/EnemyFactory.h"
#include "EnemyFixture.h"
#include "platform/core/Array.h"
#include "platform/core/String.h"

namespace enemy_test {
namespace {

class EnemyFactoryTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // The two kinds differ in id and hit points, so a result shows which definition was read.
        writeEnemyData(2, EnemyKind{.hp = "100", .enemyId = "2"});
        writeEnemyData(5, EnemyKind{.hp = "50", .enemyId = "5"});
    }

    // The wave's enemies as (definition "EnemyID", maximum hit points).
    static std::vector<std::pair<int, float>> made(const char* waveText) {
        platform::Array* wave = KoResolveArray::enemySplit(platform::String::create(waveText));
        std::vector<std::pair<int, float>> kinds;
        EnemyFactory::createEnemyForConfig(wave)->forEach<EnemyEntity>([&](EnemyEntity* enemy) {
            // Scaling has to leave every enemy at full hit points, whatever the level.
            EXPECT_EQ(enemy->getCurrHp(), enemy->getMaxHp());
            kinds.emplace_back(enemy->getData()->getEnemyID()->intValue(), enemy->getMaxHp());
        });
        return kinds;
    }
};

using Made = std::vector<std::pair<int, float>>;

TEST_F(EnemyFactoryTest, GroupsInOrderEachScaledByItsLevel) {
    // Level 4 multiplies by 0.9 + 4 x 0.1 = 1.3, so 50 becomes 65. Level 0 or no level leaves the
    // hit points alone.
    EXPECT_EQ(made("2-3-0,5-1-4"), (Made{{2, 100}, {2, 100}, {2, 100}, {5, 65}}));
    EXPECT_EQ(made("2-3"), (Made{{2, 100}, {2, 100}, {2, 100}}));
    // 0.5 is not zero, so scaling applies, but it truncates to 0 inside the factor: 100 x 0.9 =
    // 90.
    EXPECT_EQ(made("2-3-0.5"), (Made{{2, 90}, {2, 90}, {2, 90}}));
    // 2.9 gives kind 2, 1.9 gives one enemy and level 2 gives 100 x 1.1 = 110. The doubled dash
    // leaves kind 5 unscaled.
    EXPECT_EQ(made("2.9-1.9-2,5-1--3"), (Made{{2, 110}, {5, 50}})) << "ids and counts truncate";
    // A zero count, an empty group and an empty count make nothing; the fourth field of the last
    // group is ignored.
    EXPECT_EQ(made("2-0-1,,2--1,5-1-4-9"), (Made{{5, 65}})) << "empty groups add nothing";
}

TEST_F(EnemyFactoryTest, LogsTheLevelAndHitPointsBeforeAndAfterScaling) {
    made("5-1-4");
    EXPECT_TRUE(capturedLog().contains("iEnemyHpValue:4.000000"));
    EXPECT_TRUE(capturedLog().contains("enemy1 hp:[50.000000,50.000000]"));
    EXPECT_TRUE(capturedLog().contains("enemy2 hp:[65.000000,65.000000]"));
}

TEST_F(EnemyFactoryTest, GroupsThatDoNotFitMakeNoEnemiesWithOneLogLineEach) {
    // A refused group does not stop the wave: the second and fourth groups still give their
    // enemies.
    EXPECT_EQ(made("2-10000-1,5-1,3e10-2,2-1"), (Made{{5, 50}, {2, 100}}));
    std::vector<std::string> refusals;
    for (const std::string& line : capturedLog().lines()) {
        // The log also holds hit point lines, which would upset the exact comparison below.
        if (line.starts_with("EnemyFactory:")) {
            refusals.push_back(line);
        }
    }
    EXPECT_EQ(refusals,
              (std::vector<std::string>{
                  "EnemyFactory: the wave group's count of \"2-10000-1\" is above 1000; it makes "
                  "no enemies",
                  "EnemyFactory: the wave group's enemy id of \"3e10-2\" is not an enemy id; it "
                  "makes no enemies"}));
}

TEST_F(EnemyFactoryTest, MissingWaveIsReportedAndGivesNoEnemies) {
    platform::Array* enemies = EnemyFactory::createEnemyForConfig(nullptr);
    ASSERT_NE(enemies, nullptr);
    EXPECT_EQ(enemies->count(), 0u);
    EXPECT_EQ(capturedLog().assertions(), std::vector<std::string>{"dict not NULL"});
}

TEST_F(EnemyFactoryTest, EveryEnemyReadsItsOwnRecord) {
    platform::Array* enemies = EnemyFactory::createEnemyForConfig(
        KoResolveArray::enemySplit(platform::String::create("2-2")));
    ASSERT_EQ(enemies->count(), 2u);
    // This compares addresses: enemies of the same kind must not share one record.
    EXPECT_NE(enemies->objectAs<EnemyEntity>(0)->getData(),
              enemies->objectAs<EnemyEntity>(1)->getData());
}

TEST_F(EnemyFactoryTest, KindWithoutDefinitionFileIsMadeWithEmptyValues) {
    // SetUp() writes no file for kind 7. The absent dictionary is reported first and the absent
    // values after it; "Hp" then counts as 0.
    EnemyEntity* enemy = EnemyFactory::enemyEntityFromId(7);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->getMaxHp(), 0.0f);
    const std::vector<std::string> reported = capturedLog().assertions();
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.front(), "dict Not NULL!");
    EXPECT_NE(std::find(reported.begin(), reported.end(), "EnemyDataDefBLL:Hp Not NULL!"),
              reported.end());
}

} // namespace
} // namespace enemy_test
