/*
 * Plays a real battle off screen and checks the drawn pixels to see that the airstrike and the
 * mortar really appear. SetUp clears the shared stores, makes a 960 x 640 software renderer the
 * director's and starts the battle. Each test grabs a baseline before it adds its tool layer,
 * steps frames, and then measures how many pixels differ from that baseline inside the box of the
 * plane, a bomb or the crosshair. The renderer holds only the latest drawn frame, so frames must
 * be stepped before pixels are read. TearDown gives the director its old renderer back before the
 * software one is destroyed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Classes/battle/BattleQuickStart.h"
#include "Classes/battle/BattleScreens.h"
#include "Classes/battle/GameBLL.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/map/MapBLL.h"
#include "Classes/router/KoSystem.h"
#include "Classes/save/LevelBLL.h"
#include "Classes/save/PlayerBLL.h"
#include "Classes/sound/SoundBLL.h"
#include "Classes/tools/CannonKillLayer.h"
#include "Classes/tools/FullScreenKillLayer.h"
#include "harness/DirectorFixture.h"
#include "platform/armature/Armature.h"
#include "platform/armature/ArmatureDataManager.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/AutoreleasePool.h"
#include "platform/render/BitmapFont.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Director.h"
#include "platform/scene/Sprite.h"

using platform::Color4B;
using platform::Point;

namespace {

// A drawn frame kept as pixels, to tell where a later frame shows something new.
using Frame = std::vector<Color4B>;

// Both tools over level 1 of the content pack, drawn in software. Setting
// RAMPARTS_TOOLS_SCREENSHOTS=<folder> keeps the pictures ("airstrike-plane.png",
// "airstrike-volleys.png", "mortar-aiming.png", "mortar-fired.png").
class ContentToolsTest : public testing_support::DirectorFixture {
protected:
    // The shared stores outlive a single test, so they are emptied before the battle reads them.
    // The renderer must be in place before the battle starts, because the frames stepped here
    // already draw into it. A failed ASSERT here keeps the test body from running, while TearDown
    // still runs.
    void SetUp() override {
        DirectorFixture::SetUp();
        platform::ArmatureDataManager::shared().removeAll();
        SoundBLL::purgeSharedSound();
        PlayerBLL::purgeSharePlayerBLL();
        LevelBLL::purgeSharedLevelBLL();
        platform::AudioEngine::shared().useRecordingBackend();
        offscreen_ = platform::OffscreenRenderer::create(960, 640);
        ASSERT_NE(offscreen_, nullptr);
        platform::Director::getInstance()->setRenderer(offscreen_.get());
        addBattleScreens(*KoSystem::sharedKoSystem());
        runEmptyScene();
        startBattleQuickly(1, 2);
        stepFrames(2);
        ASSERT_NE(KoSystem::sharedKoSystem()->getgameBLL(), nullptr);
    }

    // Order matters: the director holds a plain pointer to offscreen_, so it is switched back to
    // the fixture's renderer before offscreen_ is reset. The battle and the tile map are cleared
    // from their singletons, or the next test would find this one's. The pool is drained last, so
    // that it also takes whatever the steps before it released into it.
    void TearDown() override {
        platform::Director::getInstance()->setRenderer(&renderer());
        KoSystem::sharedKoSystem()->setgameBLL(nullptr);
        MapBLL::sharedMapBLL()->settileMap(nullptr);
        DirectorFixture::TearDown();
        offscreen_.reset();
        platform::ArmatureDataManager::shared().removeAll();
        platform::BitmapFont::purgeCachedFonts();
        platform::TextureCache::shared().removeAllTextures();
        SoundBLL::purgeSharedSound();
        PlayerBLL::purgeSharePlayerBLL();
        LevelBLL::purgeSharedLevelBLL();
        platform::AudioEngine::shared().shutdown();
        platform::AutoreleasePool::shared().drain();
    }

    GameBLL* battle() const { return KoSystem::sharedKoSystem()->getgameBLL(); }
    GameLayer* mapLayer() const { return battle()->getgameLayer(); }

    // Copies the frame row by row, so pixel (x, y) ends up at index y * 960 + x; changedWithin
    // reads it back with the same formula.
    Frame grab() {
        Frame frame(960 * 640);
        for (int y = 0; y < 640; ++y) {
            for (int x = 0; x < 960; ++x) {
                frame[y * 960 + x] = offscreen_->pixelAt(x, y);
            }
        }
        return frame;
    }

    // The share of pixels inside a box of design points that differ from the baseline.
    double changedWithin(const Frame& baseline, const platform::Rect& box) {
        int changed = 0;
        int total = 0;
        // Design points count y upwards and picture rows count downwards, so the top edge gives
        // the first row. A box from y 100 to y 140 covers rows 500 to 539.
        for (int y = 640 - int(box.getMaxY()); y < 640 - int(box.getMinY()); ++y) {
            for (int x = int(box.getMinX()); x < int(box.getMaxX()); ++x) {
                // Pixels outside the picture count neither as changed nor towards the total, so a
                // box half off screen is judged by its visible half.
                if (x < 0 || y < 0 || x >= 960 || y >= 640) {
                    continue;
                }
                ++total;
                changed += offscreen_->pixelAt(x, y) == baseline[y * 960 + x] ? 0 : 1;
            }
        }
        // A box wholly off screen, or an empty one, has no pixels; it yields 0 instead of a
        // division by zero, and so fails the "greater than" checks.
        return total ? double(changed) / total : 0;
    }

    static platform::Rect around(Point centre, float radius) {
        return platform::Rect(centre.x - radius, centre.y - radius, 2 * radius, 2 * radius);
    }

    // Does nothing unless the variable is set. A picture that can't be saved is reported as a
    // failure, but the test goes on.
    void keep(const char* name) {
        if (const char* folder = std::getenv("RAMPARTS_TOOLS_SCREENSHOTS")) {
            EXPECT_TRUE(offscreen_->savePng(std::string(folder) + "/" + name));
        }
    }

    Color4B pixelAt(Point design) {
        // The same flip as in changedWithin: a point at y 250 is read from row 390. The point must
        // lie above y 0, since y 0 would give row 640, one past the last.
        return offscreen_->pixelAt(int(design.x), 640 - int(design.y));
    }

    // Looks at direct children only, and includes hidden armatures, so callers have to check
    // visibility themselves.
    static std::vector<platform::Armature*> bombsOf(platform::Node* layer) {
        std::vector<platform::Armature*> bombs;
        for (const auto& child : layer->getChildren()) {
            auto* armature = dynamic_cast<platform::Armature*>(child.get());
            if (armature && armature->getName() == "boob") {
                bombs.push_back(armature);
            }
        }
        return bombs;
    }

private:
    std::unique_ptr<platform::OffscreenRenderer> offscreen_;
};

TEST_F(ContentToolsTest, TheAirstrikeShowsItsPlaneAndItsBombs) {
    const Frame baseline = grab();
    auto* layer = FullScreenKillLayer::create();
    layer->setEnemyRoster(battle()->getEnemyRoster());
    mapLayer()->addChild(layer, 2000009, 2000009);

    stepFrames(45);
    const Point plane = layer->getPlane()->getPosition();
    EXPECT_NEAR(plane.x, 624, 0.5);
    // The box is 40 x 40, so more than 800 of its 1600 pixels must differ.
    EXPECT_GT(changedWithin(baseline, around(plane, 20)), 0.5) << "the plane's shadow is drawn";
    keep("airstrike-plane.png");

    // The first volley's blasts and the second volley's bombs on their way down.
    stepFrames(135 - 45);
    std::vector<platform::Armature*> bombs = bombsOf(layer);
    int shown = 0;
    for (platform::Armature* bomb : bombs) {
        const platform::Rect drawn = bomb->getBoundingBox();
        // A hidden bomb or one with an empty box has nothing to look for on screen, so it is
        // passed over rather than failed.
        if (!bomb->isVisible() || drawn.size.width <= 0) {
            continue;
        }
        ++shown;
        EXPECT_GT(changedWithin(baseline, drawn), 0.1)
            << "the bomb at (" << bomb->getPositionX() << ", " << bomb->getPositionY()
            << ") is drawn";
    }
    // Without this minimum the test would pass even if every bomb had been skipped above.
    EXPECT_GE(shown, 8);
    keep("airstrike-volleys.png");
}

TEST_F(ContentToolsTest, TheMortarShowsItsCrosshairMarkerAndExplosions) {
    const Frame baseline = grab();
    auto* mortar = CannonKillLayer::create();
    mortar->setEnemyRoster(battle()->getEnemyRoster());
    mortar->setPanControl(battle()->getgameUILayer()->getNodeControl());
    mapLayer()->addChild(mortar, 2000009, 2000009);
    stepFrames(2);
    EXPECT_GT(changedWithin(baseline, mortar->getWindowNode()->getBoundingBox()), 0.1)
        << "the crosshair is drawn";

    press(Point(300, 250));
    stepFrames(2);
    const platform::Rect square = mortar->strikeSquare(Point(300, 250));
    // One point on the top side and one on the right side, each 8 points from a corner, so that
    // both a horizontal and a vertical line are seen.
    EXPECT_EQ(pixelAt(Point(square.getMinX() + 8, square.getMaxY())), (Color4B{255, 255, 0, 255}))
        << "the yellow outline of the square it will strike";
    EXPECT_EQ(pixelAt(Point(square.getMaxX(), square.getMinY() + 8)), (Color4B{255, 255, 0, 255}));
    EXPECT_NE(pixelAt(Point(square.getMaxX() + 60, 250)), (Color4B{255, 255, 0, 255}))
        << "no line across the screen";
    EXPECT_GT(changedWithin(baseline, mortar->getWindowNode()->getBoundingBox()), 0.1)
        << "the crosshair is drawn over the square";
    keep("mortar-aiming.png");

    release(Point(300, 250));
    stepFrames(30);
    // Fatal on purpose: with no explosions the loop below would check nothing and pass.
    ASSERT_EQ(bombsOf(mortar).size(), 5u);
    for (platform::Armature* explosion : bombsOf(mortar)) {
        EXPECT_GT(changedWithin(baseline, explosion->getBoundingBox()), 0.1)
            << "the explosion at (" << explosion->getPositionX() << ", "
            << explosion->getPositionY() << ") is drawn";
    }
    keep("mortar-fired.png");
}

} // namespace
