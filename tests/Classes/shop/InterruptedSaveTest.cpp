// A purchase or a win killed at any instant must be found, at the next start, wholly done or not
// done at all. The game runs as a child under strace, which kills it with SIGKILL as it enters
// its K-th rename, for every K until a run goes through. Every save is written aside and
// switched in by one rename, so the renames are the only instants at which what is on disk
// changes: a kill at each of them sees every state the disk can be left in.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/defs/LevelDataDef.h"
#include "Classes/defs/ToolsDefBLL.h"
#include "Classes/save/LevelBLL.h"
#include "Classes/save/PlayerBLL.h"
#include "Classes/shop/OwnedSkills.h"
#include "Classes/shop/SkillScene.h"
#include "Classes/shop/StoreScene.h"
#include "ShopFixture.h"
#include "platform/core/FileUtils.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Settings.h"
#include "platform/core/String.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItem.h"
#include "support/TempDir.h"

namespace shop_test {
namespace {

using platform::Point;

constexpr const char* kFolderVariable = "RAMPARTS_KILL_SAVES";
constexpr const char* kActionVariable = "RAMPARTS_KILL_ACTION";
constexpr Point kStoreBuyButton{816, 57.6f};
constexpr Point kSkillBuyButton{777.6f, 70.4f};
constexpr int kMostRenames = 60;

struct Interruption {
    const char* action;
    std::string before;
    std::string after;
};

class InterruptedSaveTest : public ShopTest {
protected:
    // What the next start finds in the folder, in one line ("tool" counts the airstrike, which
    // the store has chosen when it opens).
    std::string stateAtNextStart(const std::string& folder) {
        std::string state = readState(folder);
        platform::FileUtils::shared().setWritablePath(saveFolder().folder());
        platform::Settings::shared().reload();
        PlayerBLL::purgeSharePlayerBLL();
        LevelBLL::purgeSharedLevelBLL();
        return state;
    }

    static std::string readState(const std::string& folder) {
        platform::FileUtils::shared().setWritablePath(folder);
        platform::Settings::shared().reload();
        PlayerBLL::purgeSharePlayerBLL();
        LevelBLL::purgeSharedLevelBLL();
        OwnedSkills::applyToTowerData(OwnedSkills::loadDefinitions());
        PlayerBLL* wallet = PlayerBLL::sharePlayerBLL();
        LevelBLL* levels = LevelBLL::sharedLevelBLL();
        platform::Array* skills = OwnedSkills::loadDefinitions();
        platform::Dictionary* tower =
            platform::PropertyList::readDictionary(folder + "TowerData1.plist");
        std::string power = tower && tower->valueForKey("AttPower")
                                ? tower->valueForKey("AttPower")->getString()
                                : "packaged";
        return "gold " + std::to_string(wallet->queryPlayerMoney()) + ", tool " +
               std::to_string(wallet->queryPlayerStore(
                   ToolsDefBLL::create()->createWithFile("data/modelData/Tools2.plist"))) +
               ", skill " +
               std::to_string(wallet->queryPlayerSkill(skills->objectAs<SkillDef>(0))) +
               ", power " + power + ", open " + std::to_string(levels->currCompleteLevel()) +
               ", stars " + std::to_string(levels->getLevelComplete(1, LevelLvEasy)) + "/" +
               std::to_string(levels->getLevelComplete(1, LevelLvNormal)) + ", road " +
               std::to_string(levels->readPathAnimate());
    }

    // Runs the action in a child killed at its `rename`-th rename; true when it went through.
    static bool runKilledAt(const char* action, const std::string& folder, int rename) {
        char self[PATH_MAX] = {};
        ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
        if (length <= 0) {
            ADD_FAILURE() << "cannot find the test executable";
            return true;
        }
        // LeakSanitizer traces the process at exit itself, which a traced process cannot.
        std::string command =
            std::string("ASAN_OPTIONS=detect_leaks=0 ") + kFolderVariable + "='" + folder + "' " +
            kActionVariable + "=" + action +
            " strace -f -qq -o /dev/null -e trace=rename -e inject=rename:signal=SIGKILL:when=" +
            std::to_string(rename) + " '" + self +
            "' --gtest_also_run_disabled_tests "
            "--gtest_filter=InterruptedSaveTest.DISABLED_ChildAct >/dev/null 2>&1";
        return std::system(command.c_str()) == 0;
    }
};

TEST_F(InterruptedSaveTest, KilledPurchasesAndWinsAreWhollyDoneOrNotDone) {
    const std::string untouched =
        "gold 100, tool 0, skill 0, power packaged, open 1, stars -1/-1, road 0";
    const std::vector<Interruption> cases = {
        {"tool", untouched,
         "gold 80, tool 1, skill 0, power packaged, open 1, stars -1/-1, road 0"},
        {"skill", untouched, "gold 90, tool 0, skill 1, power 60, open 1, stars -1/-1, road 0"},
        {"win", untouched, "gold 100, tool 0, skill 0, power packaged, open 2, stars 3/0, road 2"},
    };
    for (const Interruption& entry : cases) {
        SCOPED_TRACE(entry.action);
        int killedBefore = 0;
        bool finished = false;
        for (int rename = 1; !finished && rename <= kMostRenames; ++rename) {
            testing_support::TempDir folder;
            folder.write("kPlayBaseData2.plist",
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">"
                         "<dict><key>kMoney</key><string>100</string></dict></plist>\n");
            finished = runKilledAt(entry.action, folder.folder(), rename);
            std::string state = stateAtNextStart(folder.folder());
            if (finished) {
                EXPECT_EQ(state, entry.after) << "the run that went through";
            } else if (state == entry.before) {
                ++killedBefore;
            } else {
                EXPECT_EQ(state, entry.after) << "torn by a kill at rename " << rename;
            }
        }
        EXPECT_TRUE(finished) << "no run went through within " << kMostRenames << " renames";
        EXPECT_GT(killedBefore, 0) << "no kill came before the save";
    }
}

// The child's side: the action as the player takes it, in the folder the parent gave.
TEST_F(InterruptedSaveTest, DISABLED_ChildAct) {
    const char* folder = std::getenv(kFolderVariable);
    const char* action = std::getenv(kActionVariable);
    ASSERT_TRUE(folder && action);
    platform::FileUtils::shared().setWritablePath(folder);
    platform::Settings::shared().reload();
    PlayerBLL::purgeSharePlayerBLL();
    LevelBLL::purgeSharedLevelBLL();
    std::string chosen = action;
    if (chosen == "tool") {
        ASSERT_NE(show<StoreScene>(&StoreScene::scene), nullptr);
        tap(kStoreBuyButton);
    } else if (chosen == "skill") {
        SkillScene* screen = show<SkillScene>(&SkillScene::scene);
        ASSERT_NE(screen, nullptr);
        tapNode(screen->getSkillMenu()->getChildByTag(0));
        tap(kSkillBuyButton);
    } else {
        LevelDataDef* level = LevelDataDef::create();
        level->setLevelID(platform::String::create("1"));
        level->setLevelLv(platform::String::create("1"));
        level->setLevelStar(platform::String::create("3"));
        LevelBLL::sharedLevelBLL()->saveLevelInfo(level);
    }
}

} // namespace
} // namespace shop_test
