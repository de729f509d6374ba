/*
 * Plays the first wave of a real level from its content files and follows it from the hidden start
 * to the end of the path. The level record supplies the map, the start and end tiles and the wave
 * text; the map queries turn the tiles into a path, and the factory turns the text into enemies.
 * The test looks at the wave twice: once in mid-walk, for order and for the parts that travel with
 * an enemy, and once at the end, for the order of arrival. The map must be handed to the shared
 * queries before they are asked for path or direction.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Classes/defs/KoResolveArray.h"
#include "Classes/defs/LevelDataDefBLL.h"
#include "Classes/enemy/EnemyEntity.h"
#include "Classes/enemy/EnemyFactory.h"
#include "Classes/enemy/HealthBarCompoment.h"
#include "Classes/enemy/ShadowCompoment.h"
#include "Classes/map/MapBLL.h"
#include "Classes/ui/Invocation.h"
#include "harness/DirectorFixture.h"
#include "platform/armature/ArmatureDataManager.h"
#include "platform/core/Array.h"
#include "platform/core/RefPtr.h"
#include "platform/map/TMXTiledMap.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"

using platform::Point;

namespace {

// Which enemies reached the end of the path, in order.
class Arrivals : public platform::Ref {
public:
    static Arrivals* create() { return static_cast<Arrivals*>((new Arrivals())->autorelease()); }
    void onEvent(platform::Ref* sender, int code) {
        if (code == 2) {
            order.push_back(sender);
        }
    }
    // Senders are kept as bare pointers and only compared; the test's own reference to the enemy
    // array keeps them alive.
    std::vector<platform::Ref*> order;

private:
    Arrivals() = default;
};

// How far along the walk a point lies, in steps from the point one step before the path, or -1
// when it is not on the way.
double progressAlong(std::vector<Point> path, Point at) {
    // Mirrors the second point through the first, because an enemy enters from one step outside. A
    // path from (100, 300) to (200, 300) gets (0, 300) in front. This needs two points at least,
    // which the caller asserts.
    path.insert(path.begin(), path[0] + (path[0] - path[1]));
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Point a = path[i - 1];
        const Point b = path[i];
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        const float fromA = std::hypot(at.x - a.x, at.y - a.y);
        const float toB = std::hypot(b.x - at.x, b.y - at.y);
        // A point lies on a segment when its distances to both ends add up to the segment's
        // length; the tolerance covers float rounding.
        if (std::fabs(fromA + toB - length) < 0.05f) {
            // Halfway along the second segment gives 1 + 0.5 = 1.5. Values grow along the way, so
            // two enemies can be ranked by them.
            return double(i - 1) + fromA / length;
        }
    }
    return -1;
}

// The first wave of level 1 from the content pack, launched on the level's map the way the
// battle launches a wave: each enemy hidden at the entry point, difficulty set, and a start
// delay that grows by its "Speed" x 1.5 / 1.6.
class ContentWaveTest : public testing_support::DirectorFixture {
protected:
    void TearDown() override {
        // The queries object is shared and outlives the test, so it must let go of the map before
        // the fixture is taken down.
        MapBLL::sharedMapBLL()->settileMap(nullptr);
        DirectorFixture::TearDown();
        platform::ArmatureDataManager::shared().removeAll();
    }
};

TEST_F(ContentWaveTest, FirstWaveOfLevelOneWalksTheMapsPathInOrder) {
    LevelDataDef* level =
        LevelDataDefBLL::create()->createWithFile("data/modelData/LevelData1.plist");
    ASSERT_NE(level->getMapPathFile(), nullptr);
    platform::TMXTiledMap* map =
        platform::TMXTiledMap::create(level->getMapPathFile()->getString());
    ASSERT_NE(map, nullptr);
    platform::Scene* scene = runEmptyScene();
    map->setScale(960 / map->getContentSize().width);
    scene->addChild(map);

    MapBLL* queries = MapBLL::sharedMapBLL();
    queries->settileMap(map);
    const Point startTile = level->getMapStartPos()->pointValue();
    const Point endTile = level->getMapEndPos()->pointValue();
    platform::PointArray* path = queries->readTileMapPath(map, startTile, endTile);
    ASSERT_GT(path->count(), 2u);
    const Point entry = queries->getMoveBeginPointAtTileIndex(startTile);

    platform::Array* waves = KoResolveArray::createEnemy(level->getEnemys());
    platform::Array* enemies =
        EnemyFactory::createEnemyForConfig(waves->objectAs<platform::Array>(0));
    // The mid-walk check below reads the third enemy and its delay.
    ASSERT_GE(enemies->count(), 3u);
    // The test runs many frames, and an autoreleased array needs an owner to last through them.
    platform::RefPtr<platform::Array> keep(enemies);
    platform::RefPtr<Arrivals> arrivals(Arrivals::create());
    float delay = 0;
    float slowest = 0;
    std::vector<float> delays;
    enemies->forEach<EnemyEntity>([&](EnemyEntity* enemy) {
        enemy->setIsVisiable(false);
        enemy->setPosition(entry);
        enemy->setMoveInvoin(Invocation::create(arrivals.get(), &Arrivals::onEvent, 2));
        // Delays add up, and the first enemy waits for its own share too. With a "Speed" of 1.6
        // for all, the starts come at 1.5, 3 and 4.5 seconds.
        delay += static_cast<float>(enemy->getData()->getSpeed()->floatValue() / 1.6 * 1.5);
        delays.push_back(delay);
        // "Speed" is the time one step takes, so the largest value belongs to the slowest enemy.
        slowest = std::max(slowest, enemy->getData()->getSpeed()->floatValue());
        enemy->relive();
        enemy->setCurrLevelRank(LevelRankNormal);
        map->addChild(enemy);
        enemy->moveTo(path, queries->getPathDirection(startTile), delay);
    });
    auto frame = [&] {
        enemies->forEach<EnemyEntity>([&](EnemyEntity* enemy) {
            // An enemy lower on the screen gets the higher order and is drawn in front: y = 100
            // gives 99900, y = 300 gives 99700.
            map->reorderChild(enemy, int(100000 - enemy->getPosition().y));
        });
        stepFrames(1);
    };

    // Until the third enemy has been on the path for two steps.
    const float speed = enemies->objectAs<EnemyEntity>(2)->getData()->getSpeed()->floatValue();
    for (int i = 0; i < int((delays[2] + 2 * speed) * 60); ++i) {
        frame();
    }
    // Starts beyond any real progress so that the leader passes; each walking enemy after it must
    // then be strictly behind the one before.
    double ahead = 1e9;
    int walking = 0;
    enemies->forEach<EnemyEntity>([&](EnemyEntity* enemy) {
        // Enemies still waiting for their delay must show neither themselves nor a shadow. The
        // return skips just this one, and the rest are still visited.
        if (!enemy->getisBeginMove()) {
            EXPECT_FALSE(enemy->getIsVisiable());
            EXPECT_FALSE(enemy->getShadow()->isVisible());
            return;
        }
        ++walking;
        const Point at = enemy->getPosition();
        const double progress = progressAlong(path->points(), at);
        EXPECT_GE(progress, 0) << "on the path";
        EXPECT_LT(progress, ahead) << "behind the enemy launched before it";
        ahead = progress;
        EXPECT_TRUE(enemy->getHealthBar()->isVisible());
        EXPECT_TRUE(enemy->getShadow()->isVisible());
        EXPECT_NEAR(enemy->getShadow()->getPositionY(), at.y - 2, 0.5);
        EXPECT_GT(enemy->getHealthBar()->getPositionY(), at.y + 7);
    });
    EXPECT_GE(walking, 2);

    // RAMPARTS_ENEMY_SCREENSHOT=<file.png> keeps a picture of the wave at this moment.
    if (const char* shot = std::getenv("RAMPARTS_ENEMY_SCREENSHOT")) {
        std::unique_ptr<platform::OffscreenRenderer> offscreen =
            platform::OffscreenRenderer::create(960, 640);
        platform::Director::getInstance()->setRenderer(offscreen.get());
        frame();
        // The usual renderer has to be back before the block ends, since the offscreen one is
        // destroyed there.
        platform::Director::getInstance()->setRenderer(&renderer());
        EXPECT_TRUE(offscreen->savePng(shot));
    }

    // Upper limit for the walk: the last start, one step more than the path has points at the
    // slowest pace, and a second to spare. The loop stops early once all have arrived.
    const float walkAll = delays.back() + float(path->count() + 1) * slowest + 1;
    for (int i = 0; i < int(walkAll * 60) && arrivals->order.size() < enemies->count(); ++i) {
        frame();
    }
    // Must hold before the loop below, which indexes the arrivals by the enemies' count.
    ASSERT_EQ(arrivals->order.size(), enemies->count());
    for (std::size_t i = 0; i < enemies->count(); ++i) {
        EXPECT_EQ(arrivals->order[i], enemies->objectAtIndex(i)) << "arrived " << i;
    }
}

} // namespace
