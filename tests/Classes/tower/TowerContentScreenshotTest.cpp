/*
 * Stages a battle with the game's own content and saves a picture of the towers shooting. The
 * fixture points the file lookup at the real resources and puts the old settings back afterwards.
 * The test loads a level, replaces its waves, sends it through the router and places four towers
 * on the building tiles nearest to the early road. It then steps frames until the helpers see
 * bomb, beam and strafe in the same frame, and only then swaps in a software renderer for a single
 * frame, which it saves.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Classes/battle/BattleScreens.h"
#include "Classes/battle/GameBLL.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/defs/LevelDataDef.h"
#include "Classes/defs/LevelDataDefBLL.h"
#include "Classes/map/KoGeometry.h"
#include "Classes/map/MapBLL.h"
#include "Classes/map/MapHelper.h"
#include "Classes/router/KoEvent.h"
#include "Classes/router/KoSystem.h"
#include "Classes/save/LevelBLL.h"
#include "Classes/save/PlayerBLL.h"
#include "Classes/sound/SoundBLL.h"
#include "Classes/tower/TbObject.h"
#include "Classes/tower/TcObject.h"
#include "Classes/tower/TdObject.h"
#include "Classes/tower/TowerObject.h"
#include "Classes/ui/KoUIController.h"
#include "harness/DirectorFixture.h"
#include "platform/armature/Armature.h"
#include "platform/armature/ArmatureDataManager.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Array.h"
#include "platform/core/AutoreleasePool.h"
#include "platform/core/FileUtils.h"
#include "platform/core/PointArray.h"
#include "platform/core/String.h"
#include "platform/map/TMXLayer.h"
#include "platform/map/TMXTiledMap.h"
#include "platform/render/BitmapFont.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Director.h"
#include "platform/scene/Sprite.h"

namespace {

using platform::Point;

// Two waves of level 1's enemies, from the game's own content, against one tower of each kind
// placed beside the road, caught on camera while the shots are under way. The picture goes to
// $RAMPARTS_SCREENSHOT_DIR (the temporary folder by default).
class TowerContentScreenshotTest : public testing_support::DirectorFixture {
protected:
    // The old root and search paths are read before they are replaced, since TearDown needs them.
    // With the search paths emptied, files can't be picked up from a folder that an earlier
    // fixture added.
    void SetUp() override {
        DirectorFixture::SetUp();
        platform::FileUtils& files = platform::FileUtils::shared();
        previousRoot_ = files.getResourceRoot();
        previousSearchPaths_ = files.getSearchPaths();
        files.setResourceRoot(platform::FileUtils::defaultResourceRoot());
        files.setSearchPaths({});
        platform::ArmatureDataManager::shared().removeAll();
        SoundBLL::purgeSharedSound();
        PlayerBLL::purgeSharePlayerBLL();
        LevelBLL::purgeSharedLevelBLL();
        platform::AudioEngine::shared().useRecordingBackend();
        addBattleScreens(*KoSystem::sharedKoSystem());
        runEmptyScene();
    }

    // The stage is taken down before the armature, font and texture caches are emptied, so the
    // scene goes before the things it draws with. File settings are process-wide, so leaving them
    // changed would send later tests to the wrong content.
    void TearDown() override {
        KoSystem::sharedKoSystem()->setgameBLL(nullptr);
        MapBLL::sharedMapBLL()->settileMap(nullptr);
        DirectorFixture::TearDown();
        platform::ArmatureDataManager::shared().removeAll();
        platform::BitmapFont::purgeCachedFonts();
        platform::TextureCache::shared().removeAllTextures();
        SoundBLL::purgeSharedSound();
        PlayerBLL::purgeSharePlayerBLL();
        LevelBLL::purgeSharedLevelBLL();
        platform::AudioEngine::shared().shutdown();
        platform::FileUtils::shared().setResourceRoot(previousRoot_);
        platform::FileUtils::shared().setSearchPaths(previousSearchPaths_);
        platform::AutoreleasePool::shared().drain();
    }

    static std::string screenshotPath() {
        const char* folder = std::getenv("RAMPARTS_SCREENSHOT_DIR");
        // An empty variable counts as unset. The test for null must come first, as `*folder` reads
        // through the pointer.
        std::filesystem::path base = folder && *folder ? std::filesystem::path(folder)
                                                       : std::filesystem::temp_directory_path();
        return (base / "ramparts-towers-in-battle.png").string();
    }

    // The building tiles' centres, nearest to the early part of the path first.
    static std::vector<Point> padsByDistance(platform::TMXTiledMap* map,
                                             platform::PointArray* path) {
        platform::TMXLayer* build = map->layerNamed("build");
        std::vector<std::pair<float, Point>> pads;
        platform::Size size = build->getLayerSize();
        for (int row = 0; row < int(size.height); ++row) {
            for (int column = 0; column < int(size.width); ++column) {
                Point tile{float(column), float(row)};
                // Tile number 0 means nothing is painted in this cell, so it is no building tile.
                if (build->tileGIDAt(tile) == 0) {
                    continue;
                }
                Point centre = MapHelper::centerPositionAt(build, tile, MapBLL::tileSize());
                float nearest = 1e9f;
                // Looks at points 1 to 8 at most and leaves out point 0. A path of 20 points uses
                // 1 to 8, one of 5 points uses 1 to 4; with fewer than two points each pad keeps
                // 1e9 and the order means nothing.
                for (std::size_t i = 1; i < std::min<std::size_t>(path->count(), 9); ++i) {
                    nearest = std::min(nearest, KoDistance(centre, path->pointAtIndex(i)));
                }
                pads.emplace_back(nearest, centre);
            }
        }
        // Only the distance is compared, so pads equally far away may come out in either order.
        std::sort(pads.begin(), pads.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Point> centres;
        for (const auto& pad : pads) {
            centres.push_back(pad.second);
        }
        return centres;
    }

    // The armature may be a child of the tower while hidden, so being there is not enough: it has
    // to be visible.
    static bool visibleBomb(MyEntity* tower) {
        for (const auto& child : tower->getChildren()) {
            auto* armature = dynamic_cast<platform::Armature*>(child.get());
            if (armature && armature->getName() == "baoza" && armature->isVisible()) {
                return true;
            }
        }
        return false;
    }

    // Recognises the beam by its kind and z-order alone. Another sprite placed at z-order 100 on
    // the tower would be taken for it.
    static bool beamShown(MyEntity* tower) {
        for (const auto& child : tower->getChildren()) {
            if (dynamic_cast<platform::Sprite*>(child.get()) && child->getZOrder() == 100) {
                return true;
            }
        }
        return false;
    }

    // Searches the map's children, not a tower's, and knows the strafe by its picture's file name.
    // The texture is checked first because a sprite may have none.
    static bool strafeShown(platform::Node* map) {
        for (const auto& child : map->getChildren()) {
            auto* sprite = dynamic_cast<platform::Sprite*>(child.get());
            if (sprite && sprite->getTexture() &&
                sprite->getTexture()->getSourcePath().find("saoshe_") != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private:
    // Kept from SetUp to TearDown so that the file lookup can be put back as it was.
    std::string previousRoot_;
    std::vector<std::string> previousSearchPaths_;
};

TEST_F(TowerContentScreenshotTest, TowersShootAtLevelOnesEnemies) {
    LevelDataDef* level =
        LevelDataDefBLL::create()->createWithFile("data/modelData/LevelData1.plist");
    ASSERT_NE(level, nullptr);
    // The level is changed before it is sent, so that the battle is built with these values.
    level->setLevelLv(platform::String::create("2")); // normal: no tutorial
    // Level 1's enemies in columns long enough to reach every tower, so that every kind of shot
    // gets under way at once, however gentle the level's own waves are.
    level->setEnemys(platform::String::create("1-5-1|2-7-1"));
    KoSystem::sharedKoSystem()->sendEvent(kEventBattle, level);
    stepFrames(1);
    GameBLL* game = KoSystem::sharedKoSystem()->getgameBLL();
    ASSERT_NE(game, nullptr);
    platform::TMXTiledMap* map = game->getgameLayer()->getcurrMap();
    ASSERT_NE(map, nullptr);

    game->attack(1);
    std::vector<Point> pads = padsByDistance(map, game->getEnemyPath());
    // There is one pad for each of the four towers, and the loop below indexes pads without a
    // check, so fewer must stop the test here.
    ASSERT_GE(pads.size(), 4u);
    // The beam and the bomb nearest to the road's start, so that they get their turn.
    std::vector<MyEntity*> towers = {TdObject::create(), TcObject::create(), TbObject::create(),
                                     TowerObject::create()};
    Point middle;
    for (std::size_t i = 0; i < towers.size(); ++i) {
        MyEntity* tower = towers[i];
        tower->setPosition(pads[i]);
        tower->build();
        map->addChild(tower, GameBLL::kNewTowerZOrder, GameBLL::kNewTowerTag);
        game->getmys()->addObject(tower);
        // Adds a quarter of each position, which gives the average: x values of 100, 200, 300 and
        // 400 add up as 25 + 50 + 75 + 100 = 250.
        middle = middle + pads[i] / float(towers.size());
    }
    towers[2]->upLevel(); // one upgrade effect in the picture
    // Moves the view to the middle of the four towers, so that the picture is centred on them as
    // far as the map allows.
    game->getgameUILayer()->getNodeControl()->screenTo(middle);

    bool caught = false;
    // Gives up after 3600 frames, so the test ends even if the three shots never coincide.
    for (int frame = 0; frame < 60 * 60 && !caught; ++frame) {
        stepFrames(1);
        caught = visibleBomb(towers[1]) && beamShown(towers[0]) && strafeShown(map);
    }
    // Not fatal, so the picture is still taken and can show what the battle looked like instead.
    EXPECT_TRUE(caught) << "the bomb, the beam and the strafe were never shown together";

    // Made only now because the long wait needs no software drawing. If it can't be made, the
    // ASSERT returns before the director has been given a pointer to it.
    std::unique_ptr<platform::OffscreenRenderer> camera =
        platform::OffscreenRenderer::create(960, 640);
    ASSERT_NE(camera, nullptr);
    platform::Director::getInstance()->setRenderer(camera.get());
    // Draws the one frame that is saved. The battle moves on by a frame as well, so the picture
    // shows the moment just after the one that was caught.
    stepFrames(1);
    // The camera is destroyed when the test ends, so the director must let go of it first;
    // TearDown still works with the director after that.
    platform::Director::getInstance()->setRenderer(&renderer());
    std::string path = screenshotPath();
    EXPECT_TRUE(camera->savePng(path)) << path;
    std::printf("screenshot: %s\n", path.c_str());
}

} // namespace
