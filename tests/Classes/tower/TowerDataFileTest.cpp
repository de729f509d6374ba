/*
 * Checks how a bought skill changes a tower kind's data file. A purchase goes through
 * updateTowerDataFile, which writes a changed copy to the save folder and leaves the packaged file
 * alone; createTowerDataFile then names the copy instead of the packaged file. The tests buy with
 * the skill helper, then read the stored text, the files present and the captured assertions.
 * Reported problems are compared exactly, because some of them block the purchase and others do
 * not.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/defs/SkillDef.h"
#include "Classes/tower/MyEntity.h"
#include "Classes/tower/TowerObject.h"
#include "TowerFixture.h"
#include "platform/core/String.h"

namespace tower_test {
namespace {

class TowerDataFileTest : public TowerTest {
protected:
    // The func text has three parts, key|operator|value. The type is separate from the kind passed
    // to updateTowerDataFile, so a test can make the two disagree.
    static SkillDef* skill(int type, const std::string& func) {
        SkillDef* skill = SkillDef::create();
        skill->setType(platform::String::create(std::to_string(type)));
        skill->setSkillFunc(platform::String::create(func));
        skill->setFuncDes(platform::String::create("sharper arrows"));
        return skill;
    }
    // A full path in the save folder, whereas packaged gives a name relative to the resource root.
    std::string writable(int kind) const {
        return saveFolder().file("TowerData" + std::to_string(kind) + ".plist");
    }
    static std::string packaged(int kind) {
        return "data/modelData/TowerData" + std::to_string(kind) + ".plist";
    }
    std::vector<std::string> writtenTowerFiles() const {
        std::vector<std::string> names;
        // Directory order is unspecified, so the result is fit for comparing with one name or
        // none, not with a longer list.
        for (const auto& entry : std::filesystem::directory_iterator(saveFolder().path())) {
            std::string name = entry.path().filename().string();
            if (name.rfind("TowerData", 0) == 0) {
                names.push_back(name);
            }
        }
        return names;
    }
};

TEST_F(TowerDataFileTest, OnlyTheBoughtKindReadsItsWritableCopy) {
    // Before a purchase all four kinds resolve to the packaged file. The enum values 1 to 4 double
    // as the file numbers.
    for (int kind = 1; kind <= 4; ++kind) {
        EXPECT_EQ(MyEntity::createTowerDataFile(MyEntityType(kind)), packaged(kind));
    }

    MyEntity::updateTowerDataFile(MyEntityTypeStrafe, skill(2, "AttPower|+|20"));

    EXPECT_EQ(writtenTowerFiles(), std::vector<std::string>{"TowerData2.plist"});
    EXPECT_EQ(MyEntity::createTowerDataFile(MyEntityTypeStrafe), writable(2));
    for (int kind : {1, 3, 4}) {
        EXPECT_EQ(MyEntity::createTowerDataFile(MyEntityType(kind)), packaged(kind));
    }
    EXPECT_TRUE(capturedLog().assertions().empty());
}

TEST_F(TowerDataFileTest, SkillRulesStoreTheTruncatedResult) {
    const struct {
        const char* key;
        const char* old;
        const char* func;
        const char* stored;
        const char* assertion; // null: none
    } rules[] = {
        {"AttPower", "40", "AttPower|+|20", "60", nullptr},
        {"AttackRange", "150", "AttackRange|*|1.5", "225", nullptr},
        {"AttackRange", "155", "AttackRange|*|1.5", "232", nullptr},
        {"AttFreq", "1.5", "AttFreq|*|0.8", "1", nullptr},
        {"AttFreq", "1", "AttFreq|*|0.8", "0", nullptr},
        {"AttPower", "37", "AttPower|=|100", "100", nullptr},
        {"AttPower", "40", "AttPower|=|-7.9", "-7", nullptr},
        {"AttPower", "40", "AttPower|-|20", "0", "运算符未找到。"},
        {"AttPower", "40", "AttPower|*|1e30", "2147483647", nullptr},
    };
    for (const auto& rule : rules) {
        SCOPED_TRACE(rule.func);
        // Without this, the purchase would build on the copy left by the previous rule instead of
        // the value written next.
        std::filesystem::remove(writable(1));
        writeTowerData(1, {{rule.key, rule.old}});
        capturedLog().clear();

        MyEntity::updateTowerDataFile(MyEntityTypeArrow, skill(1, rule.func));

        EXPECT_EQ(valueIn(writable(1), rule.key), rule.stored);
        // Keys the skill does not name must survive the rewrite with their text unchanged, so 0.8
        // is not truncated.
        EXPECT_EQ(valueIn(writable(1), "Name"), "tower");
        EXPECT_EQ(valueIn(writable(1), "UpLevelPrice"), "0.8");
        std::vector<std::string> expected;
        if (rule.assertion) {
            expected.push_back(rule.assertion);
        }
        EXPECT_EQ(capturedLog().assertions(), expected);
    }
    // The log is cleared in each round, so it now holds the last rule only. It shows the operand
    // as written, 1e30, and not the capped result.
    EXPECT_TRUE(capturedLog().contains("塔属性：key:AttPower,value:1e30"));
    EXPECT_TRUE(capturedLog().contains("塔的功能:sharper arrows,Funcs=AttPower|*|1e30"));
}

TEST_F(TowerDataFileTest, PurchasesAccumulateAndReachTowersMadeAfterwards) {
    // Each purchase starts from the copy the last one wrote: 40 + 20 = 60, 60 + 20 = 80, 80 * 1.5
    // = 120.
    MyEntity::updateTowerDataFile(MyEntityTypeArrow, skill(1, "AttPower|+|20"));
    EXPECT_EQ(valueIn(writable(1), "AttPower"), "60");
    MyEntity::updateTowerDataFile(MyEntityTypeArrow, skill(1, "AttPower|+|20"));
    EXPECT_EQ(valueIn(writable(1), "AttPower"), "80");
    MyEntity::updateTowerDataFile(MyEntityTypeArrow, skill(1, "AttPower|*|1.5"));
    EXPECT_EQ(valueIn(writable(1), "AttPower"), "120");

    EXPECT_FLOAT_EQ(TowerObject::create()->getAttPower(), 120);
    // The packaged definition keeps its 40, so deleting the copy would bring back the original
    // tower.
    EXPECT_EQ(valueIn(packaged(1), "AttPower"), "40");
}

TEST_F(TowerDataFileTest, BrokenSkillsAreReportedAndChangeNothing) {
    // The first two have two and four parts instead of three. The others name a key the file
    // lacks, which + and * cannot work on, as they need an old value.
    const struct {
        const char* func;
        const char* assertion;
    } broken[] = {
        {"AttPower|*", "skill func must 3"},
        {"AttPower|*|1.2|x", "skill func must 3"},
        {"Missing|+|5", "塔的属性 towerKey 未找到"},
        {"Missing|*|5", "塔的属性 towerKey 未找到"},
    };
    for (const auto& skillCase : broken) {
        SCOPED_TRACE(skillCase.func);
        capturedLog().clear();
        MyEntity::updateTowerDataFile(MyEntityTypeArrow, skill(1, skillCase.func));
        EXPECT_EQ(capturedLog().assertions(), std::vector<std::string>{skillCase.assertion});
        // A refused skill must not even leave an unchanged copy behind.
        EXPECT_TRUE(writtenTowerFiles().empty());
    }

    // An existing copy stays as it was.
    MyEntity::updateTowerDataFile(MyEntityTypeArrow, skill(1, "AttPower|+|20"));
    // The whole text is compared, so a rewrite that altered only the layout would fail as well.
    std::string before = saveFolder().read("TowerData1.plist");
    for (const auto& skillCase : broken) {
        MyEntity::updateTowerDataFile(MyEntityTypeArrow, skill(1, skillCase.func));
    }
    EXPECT_EQ(saveFolder().read("TowerData1.plist"), before);
}

TEST_F(TowerDataFileTest, AKindWithoutDefinitionIsReportedAndGetsNoFile) {
    // No save copy exists either, so kind 3 has nothing to start from.
    std::filesystem::remove(resources().file(packaged(3)));

    MyEntity::updateTowerDataFile(MyEntityTypeCatapult, skill(3, "AttPower|=|100"));

    std::vector<std::string> assertions = capturedLog().assertions();
    ASSERT_FALSE(assertions.empty());
    // Earlier assertions may precede this one; only the last is fixed here.
    EXPECT_EQ(assertions.back(), "Tower Dict Not NULL");
    EXPECT_TRUE(writtenTowerFiles().empty());
}

TEST_F(TowerDataFileTest, AssignmentAddsAMissingKeyAndAForeignSkillStillApplies) {
    // Assignment needs no old value, so the absent key is reported and still added, with 12.7 cut
    // to 12.
    MyEntity::updateTowerDataFile(MyEntityTypeLightning, skill(4, "Splash|=|12.7"));
    EXPECT_EQ(capturedLog().assertions(), std::vector<std::string>{"塔的属性 towerKey 未找到"});
    EXPECT_EQ(valueIn(writable(4), "Splash"), "12");

    capturedLog().clear();
    // The skill is for type 2 but is applied to kind 4. The mismatch is reported, yet 40 + 5 = 45
    // goes into kind 4's copy, and the earlier Splash stays.
    MyEntity::updateTowerDataFile(MyEntityTypeLightning, skill(2, "AttPower|+|5"));
    EXPECT_EQ(capturedLog().assertions(), std::vector<std::string>{"skillObj->m_Type==type"});
    EXPECT_EQ(valueIn(writable(4), "AttPower"), "45");
    EXPECT_EQ(valueIn(writable(4), "Splash"), "12");
    EXPECT_EQ(writtenTowerFiles(), std::vector<std::string>{"TowerData4.plist"});
}

} // namespace
} // namespace tower_test
