/*
 * Drives a running battle and checks what the map layer draws over the map: the range circle, the
 * no-money warnings, the red flash and the start marker. Two further tests cover a scene that is
 * replaced and a map file that does not exist. The tests call the layer directly and then step the
 * clock, so that an animation is sampled at a known moment. startBattle() has to come first, since
 * map(), mapLayer() and hud() reach into the battle it opens; the missing-map test sends the
 * router event itself, because it must change the level record beforehand.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/map/MapBLL.h"
#include "Classes/router/KoEvent.h"
#include "Classes/router/KoSystem.h"
#include "platform/core/String.h"
#include "platform/map/TMXTiledMap.h"
#include "platform/scene/Director.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/MenuItem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"

using platform::Point;

namespace battle_test {
namespace {

using GameLayerTest = BattleTest;

// The circle's picture shows a range of 150 points at scale 1; hiding it keeps its last scale
// and place, showing it sets both again.
TEST_F(GameLayerTest, RangeCircleIsScaledToTheTowersRange) {
    startBattle();
    platform::Node* circle = map()->getChildByTag(GameLayer::kRangeCircleTag);
    ASSERT_NE(circle, nullptr);
    // The expected scale is range / 150, so 225 gives 1.5 and 75 gives 0.5.
    const struct {
        float range;
        Point at;
        float scale;
    } cases[] = {
        {150, Point(320, 576), 1.0f}, {225, Point(448, 576), 1.5f}, {75, Point(0, 0), 0.5f}};
    for (const auto& c : cases) {
        mapLayer()->setRangeShow(TestTower::create(Point(), c.range), c.at, true);
        EXPECT_TRUE(circle->isVisible());
        EXPECT_FLOAT_EQ(circle->getScale(), c.scale);
        EXPECT_EQ(circle->getPosition(), c.at);
        // Hiding passes no tower and another point, (5, 5), so the checks after it show that
        // neither the scale nor the place is taken from a hiding call.
        mapLayer()->setRangeShow(nullptr, Point(5, 5), false);
        EXPECT_FALSE(circle->isVisible());
        EXPECT_FLOAT_EQ(circle->getScale(), c.scale);
        EXPECT_EQ(circle->getPosition(), c.at);
    }
}

// Each warning pulses in the middle of the screen, above the map, and goes after 3.8 s.
TEST_F(GameLayerTest, NoMoneyWarningsPulseAndGo) {
    startBattle();
    // Counted beforehand because the layer has children of its own, such as the flash layer; the
    // later counts are relative to this one.
    const std::size_t children = mapLayer()->getChildrenCount();
    mapLayer()->showNoMoneyWarning();
    ASSERT_EQ(mapLayer()->getChildrenCount(), children + 1);
    // The reference keeps the warning alive after the layer has dropped it, so its parent can
    // still be asked for at the end.
    platform::RefPtr<platform::Node> first;
    for (const auto& child : mapLayer()->getChildren()) {
        if (child->getZOrder() == GameLayer::kNoMoneyZOrder) {
            first = child;
        }
    }
    ASSERT_NE(first.get(), nullptr);
    EXPECT_EQ(first->getPosition(), Point(480, 320));
    // Twice 1.5 times larger and back, 0.2 s each way.
    stepSeconds(0.2);
    EXPECT_NEAR(first->getScale(), 1.5f, 0.001f);
    stepSeconds(0.3);
    // At 0.5 s the first pulse is over (0.4 s) and the second has grown for 0.1 of its 0.2 s, half
    // way from 1.0 to 1.5.
    EXPECT_NEAR(first->getScale(), 1.25f, 0.01f);
    mapLayer()->showNoMoneyWarning(); // a second one overlaps the first
    EXPECT_EQ(mapLayer()->getChildrenCount(), children + 2);
    stepSeconds(0.3);
    EXPECT_NEAR(first->getScale(), 1.0f, 0.001f);
    // 0.8 + 3.05 = 3.85 s takes the first warning just past its 3.8 s, while the second, begun 0.5
    // s later, is only at 3.35 s and must stay.
    stepSeconds(3.05);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(mapLayer()->getChildrenCount(), children + 1);
    stepSeconds(0.5);
    EXPECT_EQ(mapLayer()->getChildrenCount(), children);
}

TEST_F(GameLayerTest, LayerBlinkFlashesRedForASecond) {
    startBattle();
    platform::LayerColor* flash = mapLayer()->getFlashLayer();
    ASSERT_EQ(flash, mapLayer()->getChildByTag(GameLayer::kFlashTag));
    EXPECT_EQ(flash->getZOrder(), GameLayer::kFlashZOrder);
    EXPECT_EQ(flash->getColor(), (platform::Color3B{128, 0, 0}));
    EXPECT_EQ(flash->getOpacity(), 128);
    EXPECT_FALSE(flash->isVisible());
    mapLayer()->layerBlink(2);
    // Counts the changes from hidden to visible, not the visible frames, so a flash that lasts
    // several frames counts once.
    int shown = 0;
    bool wasVisible = false;
    for (int frame = 0; frame < 58; ++frame) {
        stepFrames(1);
        shown += flash->isVisible() && !wasVisible ? 1 : 0;
        wasVisible = flash->isVisible();
    }
    EXPECT_EQ(shown, 2);
    stepSeconds(0.1);
    EXPECT_FALSE(flash->isVisible());
    // Being hidden is not proof enough that the blink is over, as the layer is hidden between two
    // flashes as well; no action may be left.
    EXPECT_EQ(flash->numberOfRunningActions(), 0u);
}

TEST_F(GameLayerTest, TheAttackTipShowsAndHidesTheStartMarker) {
    startBattle();
    // Hidden first, so that the next check sees the call turn the marker on and does not just find
    // it visible already.
    mapLayer()->showAttackTip(false);
    EXPECT_FALSE(mapLayer()->getStartMarker()->isVisible());
    mapLayer()->showAttackTip(true);
    EXPECT_TRUE(mapLayer()->getStartMarker()->isVisible());
    // The marker plays its three pictures, 0.13 s each, for ever.
    EXPECT_GT(mapLayer()->getStartMarker()->numberOfRunningActions(), 0u);
    // One round takes 3 x 0.13 = 0.39 s, so 5 s is more than twelve rounds and an animation with a
    // small repeat count would have ended.
    stepSeconds(5);
    EXPECT_GT(mapLayer()->getStartMarker()->numberOfRunningActions(), 0u);
}

// Without its map nothing of the battle can work: it is reported, and the battle stays inert.
TEST_F(GameLayerTest, LeavingTheBattleLetsTheMapHelperLetGoOfItsMap) {
    startBattle();
    // Held here so that the map outlives its scene: the null expected below must come from the
    // helper letting go, not from the map being destroyed.
    platform::RefPtr<platform::TMXTiledMap> battleMap = map();
    ASSERT_EQ(MapBLL::sharedMapBLL()->gettileMap(), battleMap.get());
    platform::Director::getInstance()->replaceScene(platform::Scene::create());
    stepFrames(2);
    EXPECT_EQ(MapBLL::sharedMapBLL()->gettileMap(), nullptr);
}

TEST_F(GameLayerTest, AMissingMapIsReportedAndLeavesAnInertBattle) {
    LevelDataDef* level = levelRecord({});
    level->setMapPathFile(platform::String::create("data/maps/missing.tmx"));
    KoSystem::sharedKoSystem()->sendEvent(kEventBattle, level);
    stepFrames(1);
    EXPECT_EQ(capturedLog().assertions(), std::vector<std::string>{"map not NULL"});
    // One error line is enough, but it has to begin with the source, which is why find() must
    // answer 0 and not merely succeed.
    bool sourced = false;
    for (const std::string& line : capturedLog().errorLines()) {
        sourced = sourced || line.find("Classes/GameLayer function:loadLevel") == 0;
    }
    EXPECT_TRUE(sourced);
    EXPECT_EQ(map(), nullptr);
    EXPECT_EQ(mapLayer()->getCurrLive(), 10);
    // The start button and a tap on the field are used as in a working battle; without a map
    // neither may crash or bring out an enemy.
    tapNode(hud()->getStartButton());
    tap(Point(500, 300));
    stepSeconds(1);
    EXPECT_TRUE(game()->getenemys()->empty());
}

} // namespace
} // namespace battle_test
