/*
 * Plays level 1 from the packed content through to defeat, with no tower built. It checks the
 * opening figures, starts the first wave with a tap, compares the enemies' path with the map's
 * route layer, draws one frame offscreen, and then steps frames until the end popup appears. The
 * closing checks rest on no money having been earned or spent on the way.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "Classes/battle/BattleQuickStart.h"
#include "Classes/battle/GameBLL.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/battle/PopLoseLayer.h"
#include "Classes/enemy/EnemyEntity.h"
#include "Classes/map/MapBLL.h"
#include "Classes/map/MapHelper.h"
#include "Classes/router/KoSystem.h"
#include "harness/PackedContentFixture.h"
#include "platform/core/Array.h"
#include "platform/core/PointArray.h"
#include "platform/map/TMXLayer.h"
#include "platform/map/TMXTiledMap.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/scene/Director.h"
#include "platform/scene/LabelTTF.h"
#include "platform/scene/MenuItem.h"

using platform::Point;

namespace battle_test {
namespace {

// The content pack's own level 1 on normal, started as `--battle 1:2` starts it.
class ContentBattleTest : public testing_support::PackedContentFixture {
protected:
    ContentBattleTest() : PackedContentFixture("data/modelData/LevelData1.plist") {}
};

// Nobody defends: the waves follow one another until the twentieth enemy at the end loses
// the battle. RAMPARTS_BATTLE_CONTENT_SCREENSHOT names a file for a picture of the first wave.
TEST_F(ContentBattleTest, UndefendedLevelOneIsLostToItsWaves) {
    startBattleQuickly(1, 2);
    stepFrames(1);
    GameBLL* game = KoSystem::sharedKoSystem()->getgameBLL();
    ASSERT_NE(game, nullptr);
    GameLayer* layer = game->getgameLayer();
    GameUILayer* hud = game->getgameUILayer();
    ASSERT_NE(layer->getcurrMap(), nullptr);
    EXPECT_EQ(layer->getCurrLive(), 20);
    EXPECT_EQ(layer->getCurrMoney(), 450);
    EXPECT_EQ(layer->getMaxAttackNum(), 5);
    EXPECT_EQ(hud->getWaveLabel()->getString(), "1/5");

    platform::Node* start = hud->getStartButton();
    platform::Size size = start->getContentSize();
    // The point is in the button's own space, where half its size is the centre, and is converted
    // to the screen for the tap.
    tap(start->convertToWorldSpace(Point(size.width / 2, size.height / 2)));
    ASSERT_FALSE(start->isVisible());
    platform::PointArray* path = game->getEnemyPath();
    ASSERT_NE(path, nullptr);
    ASSERT_GT(path->count(), 1u);
    platform::TMXLayer* route = layer->getcurrMap()->layerNamed("route");
    ASSERT_NE(route, nullptr);
    const float ts = MapBLL::tileSize();
    // The path must run from the centre of tile (0, 3) to the centre of tile (11, 5); the tiles
    // between are not compared.
    EXPECT_EQ(path->pointAtIndex(0), MapHelper::centerPositionAt(route, Point(0, 3), ts));
    EXPECT_EQ(path->pointAtIndex(path->count() - 1),
              MapHelper::centerPositionAt(route, Point(11, 5), ts));
    EXPECT_EQ(game->getenemys()->count(), 3u);

    stepSeconds(8);
    std::unique_ptr<platform::OffscreenRenderer> target =
        platform::OffscreenRenderer::create(960, 640);
    ASSERT_NE(target, nullptr);
    platform::Director::getInstance()->setRenderer(target.get());
    stepFrames(1);
    // The target is destroyed when the test ends, so the director gets the fixture's renderer back
    // as soon as the frame is drawn.
    platform::Director::getInstance()->setRenderer(&renderer());
    if (const char* keep = std::getenv("RAMPARTS_BATTLE_CONTENT_SCREENSHOT")) {
        EXPECT_TRUE(target->savePng(keep));
    }

    game->setFastForward();
    int frames = 0;
    // At most 12000 frames, so a battle that does not end fails at the assertion below instead of
    // looping forever.
    while (!hud->getChildByTag(GameBLL::kEndPopupTag) && frames < 200 * 60) {
        stepFrames(1);
        ++frames;
    }
    // A won battle puts its popup under the same tag, so the cast is what tells a defeat from a
    // win.
    ASSERT_NE(dynamic_cast<PopLoseLayer*>(hud->getChildByTag(GameBLL::kEndPopupTag)), nullptr);
    EXPECT_EQ(layer->getCurrLive(), 0);
    EXPECT_EQ(hud->getLivesLabel()->getString(), "0");
    // The first four waves bring 15 enemies, too few for 20 lives, so the defeat has to fall in
    // the fifth.
    EXPECT_EQ(layer->getCurrAttackNum(), 5); // 3 + 4 + 2 + 6 enemies came before, 20 lives
    EXPECT_EQ(hud->getWaveLabel()->getString(), "5/5");
    EXPECT_EQ(layer->getCurrMoney(), 450);
}

} // namespace
} // namespace battle_test
