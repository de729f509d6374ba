#include <gtest/gtest.h>

#include <string>

#include "Classes/defs/SkillDef.h"
#include "Classes/save/PlayerBLL.h"
#include "Classes/shop/OwnedSkills.h"
#include "ShopFixture.h"
#include "harness/ContentFiles.h"
#include "platform/core/PropertyList.h"
#include "platform/core/String.h"

namespace shop_test {
namespace {

class OwnedSkillsTest : public ShopTest {
protected:
    // Owns skills 1 and 2 (kind 1, "AttPower|+|20" each) with what the kind's file says.
    platform::Array* ownSkillsOneAndTwo() {
        resetWallet();
        platform::Array* skills = OwnedSkills::loadDefinitions();
        PlayerBLL::sharePlayerBLL()->addPlaySkill(skills->objectAs<SkillDef>(0), 1);
        PlayerBLL::sharePlayerBLL()->addPlaySkill(skills->objectAs<SkillDef>(1), 1);
        return skills;
    }
    std::string power() const {
        platform::Dictionary* tower =
            platform::PropertyList::readDictionary(saveFolder().file("TowerData1.plist"));
        return tower ? tower->valueForKey("AttPower")->getString() : "packaged";
    }
};

TEST_F(OwnedSkillsTest, OwnedSkillsMissingFromTheirKindAreAppliedOnceEach) {
    struct Case {
        const char* name;
        std::string towerFile; // empty: none written yet
        std::string power;
    };
    const Case cases[] = {
        // A purchase killed before its kind's file: both skills reach it, once.
        {"no file yet", "", "80"},
        {"one of two applied",
         "<key>AttPower</key><string>60</string>"
         "<key>AppliedSkills</key><string>1</string>",
         "80"},
        // Written before the file named its skills: everything owned was applied already.
        {"an older file", "<key>AttPower</key><string>80</string>", "80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(saveFolder().file("TowerData1.plist"));
        if (!c.towerFile.empty()) {
            saveFolder().write("TowerData1.plist",
                               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">"
                               "<dict>" +
                                   c.towerFile + "</dict></plist>\n");
        }
        platform::Array* skills = ownSkillsOneAndTwo();
        OwnedSkills::applyToTowerData(skills);
        EXPECT_EQ(power(), c.power);
        OwnedSkills::applyToTowerData(skills); // a second start changes nothing
        EXPECT_EQ(power(), c.power);
    }
}

} // namespace
} // namespace shop_test
