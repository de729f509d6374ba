/*
 * Opens the world map through the router's event, with the pictures of the content pack, and
 * checks the map's size, its ambience and the first level button. It then taps level 1, expects
 * the popup for that level, and last searches the log for content that failed to load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/router/KoEvent.h"
#include "Classes/router/KoSystem.h"
#include "Classes/worldmap/LevelButton.h"
#include "Classes/worldmap/LevelInfoLayer.h"
#include "Classes/worldmap/MainMapScene.h"
#include "Classes/worldmap/WorldMapScreens.h"
#include "harness/PackedContentFixture.h"
#include "platform/armature/Armature.h"
#include "platform/particle/ParticleSystemQuad.h"
#include "platform/scene/Director.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItemImage.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"

namespace worldmap_test {
namespace {

using platform::Point;

// The content pack's own world map, as the game shows it on a first run.
class ContentWorldMapTest : public testing_support::PackedContentFixture {
protected:
    ContentWorldMapTest() : PackedContentFixture(MainMapScene::kMapPicture) {}
    void SetUp() override {
        PackedContentFixture::SetUp();
        // The screens must be registered before the test sends the world map event, since that
        // event is what brings the map on stage.
        addWorldMapScreens(*KoSystem::sharedKoSystem());
    }
    // Lines that say some file the screen asked for is missing or broken.
    std::vector<std::string> contentProblems() {
        // The match is by substring, and a line that fits several of the phrases is still
        // collected once.
        std::vector<std::string> problems;
        for (const std::string& line : capturedLog().lines()) {
            if (line.find("cannot") != std::string::npos ||
                line.find("not found") != std::string::npos ||
                line.find("Assert failed") != std::string::npos ||
                line.find("no armature") != std::string::npos) {
                problems.push_back(line);
            }
        }
        return problems;
    }
};

TEST_F(ContentWorldMapTest, FirstVisitFindsEveryPictureAndOpensLevelOne) {
    KoSystem::sharedKoSystem()->sendEvent(kEventWorldMap, nullptr);
    stepFrames(1);
    platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    // The map is the scene's only child, which is why child 0 can be cast below.
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    auto* map = dynamic_cast<MainMapScene*>(scene->getChildren()[0].get());
    ASSERT_NE(map, nullptr);

    // The map is larger than the window (it pans) and carries its ambience.
    const platform::Size& size = map->getMap()->getContentSize();
    EXPECT_GT(size.width, 960.0f);
    EXPECT_GT(size.height, 640.0f);
    int shops = 0;
    int mists = 0;
    LevelButton* first = nullptr;
    for (const auto& child : map->getMap()->getChildren()) {
        // A successful cast adds 1 and a failed one 0, so this counts children by their type.
        shops += dynamic_cast<platform::Armature*>(child.get()) != nullptr;
        mists += dynamic_cast<platform::ParticleSystemQuad*>(child.get()) != nullptr;
        auto* button = dynamic_cast<LevelButton*>(child.get());
        if (button && button->getLevelButtonDef()->getButtonID()->intValue() == 1) {
            first = button;
        }
    }
    EXPECT_EQ(shops, 1);
    EXPECT_EQ(mists, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->getButtonItem()->isVisible());

    stepSeconds(0.6);
    platform::MenuItemImage* item = first->getButtonItem();
    const platform::Size& itemSize = item->getContentSize();
    // The centre is converted from the item's own space, so the tap lands on it wherever the map
    // is panned.
    tap(item->convertToWorldSpace(Point(itemSize.width / 2, itemSize.height / 2)));
    // The popup hangs on the screen, not on the panning map node.
    auto* popup = dynamic_cast<LevelInfoLayer*>(map->getChildByTag(MainMapScene::kLevelInfoTag));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLevel()->getLevelID()->intValue(), 1);
    stepSeconds(0.5);
    // Checked last so that the popup's files are covered too; comparing whole lists makes a
    // failure print the offending lines.
    EXPECT_EQ(contentProblems(), std::vector<std::string>{});
}

} // namespace
} // namespace worldmap_test
