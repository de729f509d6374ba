#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "BattleFixture.h"
#include "Classes/battle/GameUILayer.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/scene/Director.h"
#include "platform/scene/MenuItem.h"

using platform::Color4B;

namespace battle_test {
namespace {

using BattleScreenshotTest = BattleTest;

bool sameColour(Color4B a, Color4B b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// A running battle drawn into the offscreen target: map tiles, markers, walking enemies and
// the HUD. RAMPARTS_BATTLE_SCREENSHOT names a file to keep the picture in.
TEST_F(BattleScreenshotTest, ARunningBattleDrawsTheMapTheEnemiesAndTheHud) {
    std::unique_ptr<platform::OffscreenRenderer> target =
        platform::OffscreenRenderer::create(960, 640);
    ASSERT_NE(target, nullptr);
    platform::Director::getInstance()->setRenderer(target.get());
    startBattle({.enemys = "1-3-0|1-2-0"});
    tapNode(hud()->getStartButton());
    stepSeconds(0.7);

    ASSERT_TRUE(target->savePng(resources().file("battle.png")));
    if (const char* keep = std::getenv("RAMPARTS_BATTLE_SCREENSHOT")) {
        EXPECT_TRUE(target->savePng(keep));
    }
    // Pixels are counted from the top left; the map sits at (0, -128).
    EXPECT_TRUE(sameColour(target->pixelAt(704, 192), {70, 140, 60, 255}));   // grass (5, 1)
    EXPECT_TRUE(sameColour(target->pixelAt(200, 320), {200, 170, 110, 255})); // road (1, 2)
    EXPECT_TRUE(sameColour(target->pixelAt(320, 192), {150, 150, 160, 255})); // pad (2, 1)
    int enemyPixels = 0;
    for (int y = 0; y < 640; y += 2) {
        for (int x = 0; x < 960; x += 2) {
            enemyPixels += sameColour(target->pixelAt(x, y), {170, 40, 40, 255}) ? 1 : 0;
        }
    }
    EXPECT_GT(enemyPixels, 2 * 300); // three bodies of 40 x 80 points, sampled every other pixel
    // The pause button, top right, opaque.
    EXPECT_TRUE(sameColour(target->pixelAt(902, 38), {230, 230, 230, 255}));
    platform::Director::getInstance()->setRenderer(nullptr);
}

} // namespace
} // namespace battle_test
