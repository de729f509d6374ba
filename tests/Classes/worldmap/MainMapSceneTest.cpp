/*
 * Drives the whole world map through the router: arrival, scrolling and panning, opening a level,
 * starting a battle, the back key and the menu buttons. Progress and money are set first and
 * showWorldMap() called afterwards, so that the map is built from them. The arrival door takes
 * touches while it is there, so a test that touches the map calls waitForDoor() beforehand. Screen
 * changes are judged by the first child of the running scene, and sounds by the recorded effects
 * since the last clear.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/battle/GameBLL.h"
#include "Classes/menu/BaseLayer.h"
#include "Classes/menu/DoorLayer.h"
#include "Classes/menu/MainMenuScene.h"
#include "Classes/router/KoSystem.h"
#include "Classes/save/LevelBLL.h"
#include "Classes/save/PlayerBLL.h"
#include "Classes/shop/SkillScene.h"
#include "Classes/shop/StoreScene.h"
#include "Classes/worldmap/LevelButton.h"
#include "Classes/worldmap/LevelInfoLayer.h"
#include "Classes/worldmap/MainMapScene.h"
#include "WorldMapFixture.h"
#include "platform/armature/ArmatureDataManager.h"
#include "platform/core/Array.h"
#include "platform/scene/Director.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItemImage.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"

namespace worldmap_test {
namespace {

using platform::Point;

constexpr const char* kTouchSound = "data/geffect/okbackTouch.mp3";

class MainMapSceneTest : public WorldMapTest {
protected:
    // Steps one frame first so that a scene change just asked for has taken effect. Gives null
    // when there is no scene or the scene is empty.
    platform::Node* runningContent() {
        stepFrames(1);
        platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
        return scene && scene->getChildrenCount() > 0 ? scene->getChildren()[0].get() : nullptr;
    }
    long touchSounds() const {
        std::vector<std::string> effects = effectsPlayed();
        return std::count(effects.begin(), effects.end(), kTouchSound);
    }
    // Searches by type among the map's direct children. Null means that no door is there, which is
    // how the tests see that it has slid away.
    DoorLayer* door(MainMapScene* map) {
        for (const auto& child : map->getChildren()) {
            if (auto* found = dynamic_cast<DoorLayer*>(child.get())) {
                return found;
            }
        }
        return nullptr;
    }
};

TEST_F(MainMapSceneTest, ArrivalOpensTheDoorPlaysTheMapMusicAndPointsAtTheNewestLevel) {
    MainMapScene* map = showWorldMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(audio().currentMusic(), "data/music/mapbg.mp3");
    ASSERT_NE(door(map), nullptr);
    EXPECT_EQ(door(map)->getZOrder(), MainMapScene::kDoorZOrder);
    EXPECT_TRUE(door(map)->getUpperHalf()->isVisible()); // arrives closed

    // With nothing won, level 1 is the newest. It stands at x 150, so its arrow starts at x 20 and
    // has reached about 45 half a second later.
    std::vector<platform::Sprite*> shown = arrows();
    ASSERT_EQ(shown.size(), 1u);
    // One frame of its nudge has run.
    EXPECT_NEAR(shown[0]->getPositionX(), mapPos(1).x - 130, 1.0f);
    EXPECT_EQ(shown[0]->getPositionY(), mapPos(1).y);
    stepSeconds(0.5);
    EXPECT_NEAR(shown[0]->getPositionX(), mapPos(1).x - 130 + 25, 1.0f); // nudging right
    // This makes 0.6 s since arrival, the same time waitForDoor() allows.
    stepSeconds(0.1);
    EXPECT_EQ(door(map), nullptr); // slid apart and gone
}

// The gold bars owned stand in the top left corner, on the screen rather than on the map, so
// panning never takes them away, and clear of the back button.
TEST_F(MainMapSceneTest, ShowsTheGoldBarsOwned) {
    // The money is added to what the wallet already holds, so the loop sees running totals: 0 + 0,
    // then 0 + 37. Another non-zero entry would need the sum as its expected text.
    for (int owned : {0, 37}) {
        SCOPED_TRACE(owned);
        PlayerBLL::sharePlayerBLL()->addPlayMoney(owned);
        MainMapScene* map = showWorldMap();
        ASSERT_NE(map, nullptr);
        platform::LabelBMFont* label = map->getGoldLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), std::to_string(owned));
        platform::Node* panel = label->getParent();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getParent(), map);
        // That is (134.4, 582.4) on the 960 x 640 screen. Being a child of the scene and not of
        // the map picture is what keeps the panel still while the map pans.
        EXPECT_EQ(panel->getPosition(), Point(960 * 0.14f, 640 * 0.91f));
        EXPECT_GE(panel->getZOrder(), MainMapScene::kMenuZOrder);
    }
}

TEST_F(MainMapSceneTest, ViewScrollsToTheNewestLevelAndNoArrowOnceAllAreWon) {
    // Six wins make level 7 the newest, far enough along the map for the view to have to scroll.
    for (int level = 1; level <= 6; ++level) {
        win(level, LevelLvEasy, 3);
    }
    ASSERT_NE(showWorldMap(), nullptr);
    // Level 7 is brought to the window's centre as far as the map's edges allow.
    EXPECT_EQ(arrows().size(), 1u);
    // Level 7 stands at x 990, so the map moves to 480 - 990 = -510, inside the allowed range of
    // -960 to 0.
    EXPECT_EQ(button(7)->getParent()->getPosition(), Point(480 - mapPos(7).x, 0));

    for (int level = 7; level <= 12; ++level) {
        win(level, LevelLvEasy, 3);
    }
    // Twelve wins put the current level at 13, past the last button, so there is nothing for an
    // arrow to point at and the view stays at the origin.
    ASSERT_EQ(LevelBLL::sharedLevelBLL()->currCompleteLevel(), 13);
    MainMapScene* map = showWorldMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(arrows().empty());
    EXPECT_EQ(map->getMap()->getPosition(), Point());
}

TEST_F(MainMapSceneTest, DraggingPansTheMapWithinItsEdgesAndPinchingNeverZooms) {
    MainMapScene* map = showWorldMap();
    ASSERT_NE(map, nullptr);
    platform::Node* picture = map->getMap();

    press(Point(600, 500)); // the door is still there: nothing moves
    moveTo(Point(500, 450));
    release(Point(500, 450));
    EXPECT_EQ(picture->getPosition(), Point());
    waitForDoor();

    press(Point(600, 500));
    // The map follows the finger one to one: 150 left and 100 down.
    moveTo(Point(450, 400));
    EXPECT_EQ(picture->getPosition(), Point(-150, -100));
    // The finger moves by (350, 200), which would put the map at (200, 100); it is held at (0, 0)
    // so that no empty border shows.
    moveTo(Point(800, 600)); // right and up, past the lower-left corner
    EXPECT_EQ(picture->getPosition(), Point(0, 0));
    // The opposite limit is screen size minus map size, (-960, -640).
    moveTo(Point(-900, -1000)); // far left and down
    EXPECT_EQ(picture->getPosition(), Point(960 - kMapWidth, 640 - kMapHeight));
    release(Point(-900, -1000));
    // The wait shows that the map does not drift or spring back after the release.
    stepSeconds(0.4);
    EXPECT_EQ(picture->getPosition(), Point(960 - kMapWidth, 640 - kMapHeight));

    // The fingers spread from 100 to 300 and then 500 apart, which would enlarge the map if
    // pinching were handled.
    pressTwo(Point(400, 300), Point(500, 300));
    moveTwo(Point(300, 300), Point(600, 300));
    moveTwo(Point(200, 300), Point(700, 300));
    releaseTwo(Point(200, 300), Point(700, 300));
    EXPECT_FLOAT_EQ(picture->getScale(), 1.0f);
}

TEST_F(MainMapSceneTest, TouchingAnOpenLevelOpensItsPopupAndNothingBeneathReactsMeanwhile) {
    win(1, LevelLvEasy, 3);
    // The win opens the way to level 2. Its pending road animation is dropped before the map is
    // built, so the map arrives settled.
    settleRoads();
    MainMapScene* map = showWorldMap();
    ASSERT_NE(map, nullptr);
    waitForDoor();

    tapNode(button(1)->getButtonItem());
    LevelInfoLayer* popup = levelInfo();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getZOrder(), MainMapScene::kLevelInfoZOrder);
    EXPECT_EQ(popup->getLevel()->getLevelName()->getString(), "Level 1");
    EXPECT_TRUE(capturedLog().contains("data/modelData/LevelData1.plist"));
    stepSeconds(0.3);

    // Both touches that follow aim beneath the popup: the button of level 2, and a drag that would
    // pan the map by 200 to the left if it got through.
    Point before = map->getMap()->getPosition();
    tapNode(button(2)->getButtonItem());
    press(Point(900, 100));
    moveTo(Point(700, 150));
    release(Point(700, 150));
    stepFrames(1);
    EXPECT_EQ(map->getMap()->getPosition(), before);
    // One popup, still for level 1, means that the tap on level 2 neither stacked a second one nor
    // swapped the record.
    EXPECT_EQ(childrenWithTag(map, MainMapScene::kLevelInfoTag).size(), 1u);
    EXPECT_EQ(levelInfo()->getLevel()->getLevelID()->intValue(), 1);
}

TEST_F(MainMapSceneTest, StartingALevelClosesTheDoorThenSendsTheBattleEventWithTheRecord) {
    win(1, LevelLvEasy, 3);
    settleRoads();
    MainMapScene* map = showWorldMap();
    ASSERT_NE(map, nullptr);
    waitForDoor();
    tapNode(button(1)->getButtonItem());
    LevelInfoLayer* popup = levelInfo();
    ASSERT_NE(popup, nullptr);
    stepSeconds(0.3); // the popup has dropped in
    // The popup goes away with the map when the battle takes over, so the record needs a reference
    // of its own for the comparison at the end.
    platform::RefPtr<LevelDataDef> record = popup->getLevel();
    audio().clear();

    tapNode(popup->getStartItem());
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(popup->getParent(), map); // hidden, it stays until the battle replaces the map
    EXPECT_EQ(record->getLevelLv()->getString(), "2"); // the highest open difficulty
    DoorLayer* closing = door(map);
    ASSERT_NE(closing, nullptr);
    EXPECT_EQ(closing->getZOrder(), MainMapScene::kDoorZOrder);

    stepSeconds(0.55);
    std::vector<std::string> effects = effectsPlayed();
    EXPECT_NE(std::find(effects.begin(), effects.end(), "data/geffect/doorclose.mp3"),
              effects.end());
    // Together with the next step this brackets the battle event: not yet sent at 1.9 s, sent by
    // 2.05 s.
    stepSeconds(1.35); // 1.9 s after the touch
    EXPECT_EQ(KoSystem::sharedKoSystem()->getgameBLL(), nullptr);

    stepSeconds(0.15);
    GameBLL* battle = KoSystem::sharedKoSystem()->getgameBLL();
    ASSERT_NE(battle, nullptr);
    // Compares pointers: the battle must get the very record the popup wrote the difficulty into,
    // not an equal one.
    EXPECT_EQ(battle->getlevel(), record.get());
    // The battle's armatures were asked for before the battle was built.
    EXPECT_TRUE(platform::ArmatureDataManager::shared().isFileAdded("data/imgs/boob.ExportJson"));
    EXPECT_TRUE(
        platform::ArmatureDataManager::shared().isFileAdded("data/imgs/tashengji.ExportJson"));
    EXPECT_EQ(dynamic_cast<MainMapScene*>(runningContent()), nullptr);
}

TEST_F(MainMapSceneTest, BackKeyShowsTheExitPromptOnce) {
    MainMapScene* map = showWorldMap();
    ASSERT_NE(map, nullptr);
    waitForDoor();
    audio().clear();
    // Each press plays the touch sound, but the second must not add another prompt.
    pressBack();
    pressBack();
    EXPECT_EQ(childrenWithTag(map, BaseLayer::kExitPromptTag).size(), 1u);
    EXPECT_EQ(touchSounds(), 2);
}

TEST_F(MainMapSceneTest, MenuButtonsReplaceTheMapWithTheirScreensAtOnce) {
    const struct {
        const char* name;
        // Screen points for a 960 x 640 window; {864, 556.8}, for instance, is 0.9 of the width
        // and 0.87 of the height.
        Point place; // KoPointMake of the item
        bool (*isScreen)(platform::Node*);
    } cases[] = {
        {"store",
         {144, 96},
         [](platform::Node* n) { return dynamic_cast<StoreScene*>(n) != nullptr; }},
        {"skills",
         {816, 96},
         [](platform::Node* n) { return dynamic_cast<SkillScene*>(n) != nullptr; }},
        {"back",
         {864, 556.8f},
         [](platform::Node* n) { return dynamic_cast<MainMenuScene*>(n) != nullptr; }},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // The previous case left for another screen, so each case starts from a newly built map.
        ASSERT_NE(showWorldMap(), nullptr);
        waitForDoor();
        audio().clear();
        tap(entry.place);
        // No door: the next frame already shows the screen.
        platform::Node* shown = runningContent();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(entry.isScreen(shown));
        // The back button plays it; the store and the skill screen play it as they open.
        EXPECT_GE(touchSounds(), 1);
    }
}

} // namespace
} // namespace worldmap_test
