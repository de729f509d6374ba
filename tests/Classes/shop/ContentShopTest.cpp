/*
 * Opens the skill screen and the tool store over the packed content, visits the skill pages, tries
 * a purchase and then searches the log for missing or broken files. The log is the evidence,
 * because a screen can open and look usable while a file it asked for was not found.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/shop/SkillScene.h"
#include "Classes/shop/StoreScene.h"
#include "harness/PackedContentFixture.h"
#include "platform/scene/Director.h"
#include "platform/scene/LabelTTF.h"
#include "platform/scene/Menu.h"
#include "platform/scene/Scene.h"

namespace shop_test {
namespace {

// The content pack's own skill screen and tool store.
class ContentShopTest : public testing_support::PackedContentFixture {
protected:
    ContentShopTest() : PackedContentFixture("data/modelData/Skill16.plist") {}
    // One frame runs after the scene is replaced, so that the new scene is the running one. The
    // result is null when its first child isn't the screen asked for.
    template <class Screen> Screen* show(platform::Scene* (*makeScene)()) {
        platform::Director::getInstance()->replaceScene(makeScene());
        stepFrames(1);
        platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
        return dynamic_cast<Screen*>(scene->getChildren()[0].get());
    }
    // Lines that say some file the screen asked for is missing or broken.
    std::vector<std::string> contentProblems() {
        std::vector<std::string> problems;
        for (const std::string& line : capturedLog().lines()) {
            // One phrase is enough, and upper and lower case matter.
            if (line.find("cannot") != std::string::npos ||
                line.find("not found") != std::string::npos ||
                line.find("Assert failed") != std::string::npos) {
                problems.push_back(line);
            }
        }
        return problems;
    }
};

TEST_F(ContentShopTest, BothScreensFindTheirContentOnEveryPage) {
    SkillScene* skills = show<SkillScene>(&SkillScene::scene);
    ASSERT_NE(skills, nullptr);
    for (int tag : SkillScene::kPageTags) {
        // Calls the handler directly with the tab, so the test doesn't depend on where the tabs
        // lie.
        skills->pageHander(skills->getTabMenu()->getChildByTag(tag));
        EXPECT_FALSE(skills->getDescriptionLabel()->getString().empty()) << tag;
    }
    StoreScene* store = show<StoreScene>(&StoreScene::scene);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->getNameLabel()->getString().empty());
    // The extra frame lets the attempt finish before the log is searched.
    store->buyHander(nullptr);
    stepFrames(1);
    // Compared with an empty list, so a failure prints the offending entries.
    EXPECT_EQ(contentProblems(), std::vector<std::string>{});
}

} // namespace
} // namespace shop_test
