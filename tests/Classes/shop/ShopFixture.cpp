/*
 * Supplies the content and the helpers that the shop tests stand on. writeContent fills the
 * content folder with plain pictures, a click sound, a particle file and the definitions of
 * skills, towers and tools, and the tests work out their expected gold bars and power from the
 * numbers written here. The helpers then act on the scene that is running: they step it, touch its
 * nodes and count the recorded clicks. The wallet lives both in a save file and in a shared
 * object, so forgetting it means dropping both.
 */
#include "ShopFixture.h"

#include <algorithm>
#include <filesystem>

#include "Classes/router/KoSystem.h"
#include "Classes/save/PlayerBLL.h"
#include "Classes/worldmap/WorldMapScreens.h"
#include "harness/ContentFiles.h"
#include "platform/scene/Scene.h"

namespace shop_test {

// The base's set-up is called explicitly because this override replaces it. The map's screens then
// go into the shared KoSystem, which the store's back button needs to reach MainMapScene.
void ShopTest::SetUp() {
    GameContentFixture::SetUp();
    addWorldMapScreens(*KoSystem::sharedKoSystem());
}

using platform::Point;

// Sizes are part of what the tests expect. For example, data/imgs/shangdiank.png is 400 wide, the
// width by which the store's test multiplies 0.16 and 0.83 to place the counts.
void ShopTest::writeContent() {
    const struct {
        const char* name;
        int width;
        int height;
    } pictures[] = {
        // skill screen
        {"data/imgs/jsbeijing.png", 960, 640},
        {"data/imgs/goumai_1.png", 120, 50},
        {"data/imgs/goumai_2.png", 120, 50},
        {"data/imgs/qianlan.png", 200, 50},
        {"data/imgs/jilogo_2.png", 80, 80},
        {"data/imgs/uiexit_1.png", 80, 80},
        {"data/imgs/uiexit_2.png", 80, 80},
        {"data/imgs/jieshaok.png", 260, 340},
        {"data/imgs/jisukuang.png", 500, 400},
        {"data/imgs/bksss_1.png", 100, 40},
        {"data/imgs/bksss_2.png", 100, 40},
        {"data/imgs/bksx_1.png", 100, 40},
        {"data/imgs/bksx_2.png", 100, 40},
        {"data/imgs/bkzdm_1.png", 100, 40},
        {"data/imgs/bkzdm_2.png", 100, 40},
        {"data/imgs/bkbs_1.png", 100, 40},
        {"data/imgs/bkbs_2.png", 100, 40},
        {"data/imgs/tykuang.png", 200, 120},
        {"data/imgs/tykuang_2.png", 200, 120},
        {"data/imgs/skill.png", 40, 40},
        {"data/imgs/yigoumai.png", 60, 30},
        // tool store
        {"data/imgs/shangdianbeijing.png", 960, 640},
        {"data/imgs/feiji_1.png", 100, 80},
        {"data/imgs/feiji_2.png", 100, 80},
        {"data/imgs/dagun_1.png", 100, 80},
        {"data/imgs/dagun_2.png", 100, 80},
        {"data/imgs/xiouli_1.png", 100, 80},
        {"data/imgs/xiouli_2.png", 100, 80},
        {"data/imgs/wuzi_1.png", 100, 80},
        {"data/imgs/wuzi_2.png", 100, 80},
        {"data/imgs/shangdiank.png", 400, 80},
        {"data/imgs/xiaogun.png", 40, 40},
        {"data/imgs/xiaofeiji.png", 40, 40},
        {"data/imgs/xiaoxl.png", 40, 40},
        {"data/imgs/xiaowuzi.png", 40, 40},
        {"data/imgs/hqlogo_2.png", 80, 80},
        // both
        {"data/imgs/xiaogold.png", 48, 32},
        {"data/imgs/xuanzhong.png", 120, 100},
        {"data/imgs/pricetool1.png", 30, 30},
        {"data/imgs/pricetool2.png", 30, 30},
        {"data/imgs/pricetool3.png", 30, 30},
        {"data/imgs/pricetool4.png", 30, 30},
        {"data/imgs/nogold.png", 380, 96},
    };
    for (const auto& picture : pictures) {
        // ASSERT_TRUE leaves this function at the first picture that cannot be written, so the
        // definitions below would be missing too; the streamed name tells which picture it was.
        ASSERT_TRUE(testing_support::writeSolidPicture(
            resources().file(picture.name), picture.width, picture.height, {140, 90, 60, 255}))
            << picture.name;
    }
    // The bytes are no real sound; the path is what counts, since touchSounds compares recorded
    // effects with it.
    resources().write("data/geffect/okbackTouch.mp3", "not really audio");
    // Particles are emitted for 0.1 s and live 0.5 s, so a burst is over after about 0.6 s, within
    // the one second the store's test waits for it to go.
    resources().write("data/particle/AddToolParticle.plist",
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                      "<key>duration</key><real>0.1</real><key>maxParticles</key><integer>10"
                      "</integer><key>life</key><real>0.5</real></dict></plist>\n");

    // The integer division puts four skills in each kind: skill 4 gives 3 / 4 + 1 = 1, skill 5
    // gives 4 / 4 + 1 = 2 and skill 16 gives 15 / 4 + 1 = 4.
    for (int i = 1; i <= 16; ++i) {
        std::string id = std::to_string(i);
        resources().write("data/modelData/Skill" + id + ".plist",
                          testing_support::stringPlist({{"FuncDes", "more power"},
                                                        {"SkillID", id},
                                                        {"IconPath", "data/imgs/skill.png"},
                                                        {"Type", std::to_string((i - 1) / 4 + 1)},
                                                        {"Price", std::to_string(10 * i)},
                                                        {"Name", "Skill " + id},
                                                        {"Des", "About skill " + id},
                                                        {"SkillFunc", "AttPower|+|20"}}));
    }
    // "AttPower" 40 is the base to which each owned skill adds 20, which is where the 60 for one
    // skill and the 80 for two in the other tests come from.
    for (int kind = 1; kind <= 4; ++kind) {
        std::string id = std::to_string(kind);
        resources().write("data/modelData/TowerData" + id + ".plist",
                          testing_support::stringPlist({{"TowerName", "Tower " + id},
                                                        {"AttDef", "5"},
                                                        {"CreateTime", "1"},
                                                        {"SaleRotePrice", "0.5"},
                                                        {"Name", "T " + id},
                                                        {"DescText", "desc " + id},
                                                        {"LevelPrice", "100"},
                                                        {"SkillRote", "1"},
                                                        {"UpLevelPrice", "0.5"},
                                                        {"AttackRangeRote", "0.1"},
                                                        {"AttTime", "0.1"},
                                                        {"AttackRange", "150"},
                                                        {"EnemySpeed", "0"},
                                                        {"AttFreqRote", "-0.1"},
                                                        {"CurrLevel", "1"},
                                                        {"AttTarget", "1"},
                                                        {"AttPowerRote", "0.5"},
                                                        {"AttPower", "40"},
                                                        {"AttFreq", "1"},
                                                        {"IsSky", "1"}}));
    }
    // All four tools cost the same, so a test can count purchases by dividing by 20. A test that
    // needs another price overwrites the tool's file before it opens the store.
    for (int tool = 1; tool <= 4; ++tool) {
        std::string id = std::to_string(tool);
        resources().write("data/modelData/Tools" + id + ".plist",
                          testing_support::stringPlist({{"Des", "About tool " + id},
                                                        {"Type", id},
                                                        {"Price", "20"},
                                                        {"Name", "Tool " + id},
                                                        {"ToolsID", id},
                                                        {"ToolsFunc", "0"}}));
    }
}

// The frame comes first so that a scene just handed to replaceScene can become the running one.
// The answer is null without a scene or without children, and show passes that null on, so callers
// check it. The scene keeps ownership of the node.
platform::Node* ShopTest::runningContent() {
    stepFrames(1);
    platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
    return scene && scene->getChildrenCount() > 0 ? scene->getChildren()[0].get() : nullptr;
}

// Removing the file alone would leave the old gold bars in the shared object. A file that does not
// exist is no error for remove. Level progress and tower files stay as they are.
void ShopTest::resetWallet() {
    std::filesystem::remove(saveFolder().file("kPlayBaseData2.plist"));
    PlayerBLL::purgeSharePlayerBLL();
}

// The touch lands on the node's centre: a 100 by 80 button is touched at its local point (50, 40),
// converted to world coordinates because tap takes those.
void ShopTest::tapNode(const platform::Node* node) {
    const platform::Size& size = node->getContentSize();
    tap(node->convertToWorldSpace(Point(size.width / 2, size.height / 2)));
}

// Counts from the last audio().clear(), so a test clears the recording just before the act whose
// clicks it wants to count.
long ShopTest::touchSounds() const {
    long count = 0;
    for (const auto& start : audio().effectStarts()) {
        count += start.file == "data/geffect/okbackTouch.mp3";
    }
    return count;
}

} // namespace shop_test
