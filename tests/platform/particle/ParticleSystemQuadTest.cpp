/*
 * Drives particle systems through the director's main loop in fixed frames and checks their
 * configuration, lifetime and positions. Configurations come either from property lists written to
 * a temporary folder or from a struct filled in by the test. A system is added to the running
 * scene before time is stepped, and the headless renderer shows how many quads were drawn. The
 * fixture resets the shared director, pool and caches around each test.
 */
#include <gtest/gtest.h>

#include "platform/core/AutoreleasePool.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/particle/ParticleSystemQuad.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Scheduler.h"
#include "support/TempDir.h"

using platform::ParticleConfig;
using platform::ParticlePositionType;
using platform::ParticleSystemQuad;
using platform::Point;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = platform::FileUtils::shared().getResourceRoot();
        platform::FileUtils::shared().setResourceRoot(root.folder());
        platform::Director::getInstance()->reset();
        // Follows the reset and comes before the scene runs, so that the frames of the test reach
        // this renderer.
        platform::Director::getInstance()->setRenderer(&renderer);
        scene = platform::Scene::create();
        platform::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        // Runs while the renderer member is still alive, since members are destroyed only after
        // TearDown.
        platform::Director::getInstance()->reset();
        platform::AutoreleasePool::shared().drain();
        platform::TextureCache::shared().removeAllTextures();
        platform::FileUtils::shared().setResourceRoot(previousRoot);
    }
    // Runs whole frames. Adding 0.5 rounds to the nearest count, so a quotient just under 6 for
    // 0.1 seconds still gives 6 frames instead of 5.
    void stepSeconds(double seconds) {
        for (int i = 0; i < int(seconds / kFrame + 0.5); ++i) {
            platform::Director::getInstance()->mainLoop(kFrame);
        }
    }

    // A burst that exactly fills its pool: 400 particles a second for 0.1 seconds is 40, the same
    // as maxParticles. Lives range from 0.4 to 0.6 seconds, so the last particle is gone about 0.7
    // seconds after the start.
    static ParticleConfig burst() {
        ParticleConfig config;
        config.maxParticles = 40;
        config.emissionRate = 400;
        config.duration = 0.1f;
        config.life = 0.5f;
        config.lifeVariance = 0.1f;
        config.speed = 100;
        config.angleVariance = 180;
        return config;
    }

    testing_support::TempDir root;
    std::string previousRoot;
    platform::HeadlessRenderer renderer;
    platform::Scene* scene = nullptr;
};

TEST_F(ParticleTest, PropertyListKeysWithDefaultsForTheRest) {
    // Mixes the cases the reader has to handle: a count above the limit, a number given as a
    // string, a value that isn't a number, and many keys left out.
    root.write("data/particle/spark.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>maxParticles</key><integer>50000</integer>
  <key>duration</key><real>0.25</real>
  <key>life</key><string>0.5</string>
  <key>speed</key><real>120</real>
  <key>angle</key><real>nonsense</real>
  <key>gravityY</key><real>-200</real>
  <key>startColorGreen</key><real>0.5</real>
  <key>textureFileName</key><string>star.png</string>
  <key>positionType</key><string>relative</string>
</dict></plist>)");
    platform::LogCapture capture; // the missing star.png is logged by the texture cache
    ParticleSystemQuad* system = ParticleSystemQuad::create("data/particle/spark.plist");
    ASSERT_TRUE(system);
    const ParticleConfig& config = system->getConfig();
    EXPECT_EQ(config.maxParticles, ParticleConfig::kMostParticles);
    EXPECT_FLOAT_EQ(config.duration, 0.25f);
    EXPECT_FLOAT_EQ(config.life, 0.5f);
    // The list gives no emission rate, so it is derived as particles divided by life, using the
    // count after it was limited.
    EXPECT_FLOAT_EQ(config.emissionRate, float(ParticleConfig::kMostParticles) / 0.5f);
    EXPECT_FLOAT_EQ(config.speed, 120);
    EXPECT_FLOAT_EQ(config.angle, 90) << "a value that is no number keeps the default";
    EXPECT_EQ(config.gravity, Point(0, -200));
    EXPECT_FLOAT_EQ(config.startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(config.endColor.a, 0.0f);
    EXPECT_FLOAT_EQ(config.endSize, -1.0f);
    // The picture name is resolved against the folder of the property list.
    EXPECT_EQ(config.textureFile, "data/particle/star.png");
    EXPECT_EQ(config.positionType, ParticlePositionType::Relative);
    // The duration of 0.25 seconds is finite, which makes the system remove itself by default.
    EXPECT_TRUE(system->isAutoRemoveOnFinish());
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(ParticleTest, ALifeOfAFewDenormalsMakesNoInfiniteEmissionRate) {
    root.write("data/particle/flash.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>maxParticles</key><integer>300</integer>
  <key>life</key><string>2e-43</string>
</dict></plist>)");
    ParticleSystemQuad* system = ParticleSystemQuad::create("data/particle/flash.plist");
    ASSERT_TRUE(system);
    // 300 / 2e-43 is about 1.5e45, beyond the largest float of about 3.4e38, so an unlimited
    // division would give infinity. The rate stops at the maximum instead.
    EXPECT_FLOAT_EQ(system->getConfig().emissionRate, ParticleConfig::kMostEmissionRate);
    scene->addChild(system);
    stepSeconds(kFrame); // the pool fills, and its particles die within the frame
    EXPECT_EQ(system->getParticleCount(), 0);
}

TEST_F(ParticleTest, UnreadablePropertyListGivesNull) {
    platform::LogCapture capture;
    EXPECT_EQ(ParticleSystemQuad::create("data/particle/none.plist"), nullptr);
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(ParticleTest, BurstEndsAndRemovesItself) {
    ParticleSystemQuad* system = ParticleSystemQuad::createWithConfig(burst());
    scene->addChild(system);
    // Drops the pool's hold on the system. Once the scene removes it the pointer is no longer
    // usable, which is why the later checks ask only the scene.
    platform::AutoreleasePool::shared().drain(); // only the scene holds it now
    stepSeconds(0.1);
    EXPECT_EQ(system->getParticleCount(), 40) << "the pool fills and no more are born";
    EXPECT_FALSE(system->isActive());
    // Every living particle is drawn as one quad of two triangles.
    EXPECT_EQ(renderer.lastFrame().triangles, 2 * 40);
    // Brings the time to about 0.4 seconds, when even the shortest lives have only begun to end.
    stepSeconds(0.3);
    EXPECT_EQ(scene->getChildrenCount(), 1u) << "particles still alive";
    // Brings the time to about 0.8 seconds, past the latest possible death at 0.1 + 0.6 = 0.7.
    stepSeconds(0.4);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    stepSeconds(0.1); // nothing calls the removed system
}

TEST_F(ParticleTest, FinishedSystemStaysWhenAskedTo) {
    ParticleSystemQuad* system = ParticleSystemQuad::createWithConfig(burst());
    // A finite duration would turn removal on, so it is switched off before the first frame.
    system->setAutoRemoveOnFinish(false);
    scene->addChild(system);
    // Long enough for emission and all lives to end, so the system is empty but still a child of
    // the scene.
    stepSeconds(1.0);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(system->getParticleCount(), 0);

    ParticleConfig endless = burst();
    // A negative duration means emission without end. Such a system never finishes, so it doesn't
    // ask for removal either.
    endless.duration = -1;
    ParticleSystemQuad* fountain = ParticleSystemQuad::createWithConfig(endless);
    EXPECT_FALSE(fountain->isAutoRemoveOnFinish());
    scene->addChild(fountain);
    stepSeconds(2.0);
    EXPECT_TRUE(fountain->isActive());
    EXPECT_GT(fountain->getParticleCount(), 0);
}

TEST_F(ParticleTest, TimeScaleZeroFreezesParticles) {
    ParticleSystemQuad* system = ParticleSystemQuad::createWithConfig(burst());
    scene->addChild(system);
    stepSeconds(0.1);
    Point before = system->getParticlePosition(0);
    // Frames still run at scale 0, but no time passes for the particles. A second of normal time
    // would outlast every life in the burst, so the count of 40 shows that ageing stopped as well
    // as movement.
    platform::Director::getInstance()->getScheduler()->setTimeScale(0);
    stepSeconds(1.0);
    EXPECT_EQ(system->getParticleCount(), 40);
    EXPECT_EQ(system->getParticlePosition(0), before);
    // Puts the scheduler back to normal speed, as it belongs to the shared director.
    platform::Director::getInstance()->getScheduler()->setTimeScale(1);
}

TEST_F(ParticleTest, PositionTypesDecideWhatLivingParticlesFollow) {
    platform::Node* holder = platform::Node::create();
    holder->setPosition(100, 0);
    scene->addChild(holder);
    // Brings a stored particle position into world space so the three types can be compared. Free
    // positions are already in world space, relative ones are in the parent's space, and grouped
    // ones are in the system's own.
    auto worldOfFirstParticle = [](ParticleSystemQuad* system) {
        Point p = system->getParticlePosition(0);
        switch (system->getPositionType()) {
        case ParticlePositionType::Free:
            return p;
        case ParticlePositionType::Relative:
            return system->getParent()->convertToWorldSpace(p);
        case ParticlePositionType::Grouped:
            break;
        }
        return system->convertToWorldSpace(p);
    };
    struct Case {
        ParticlePositionType type;
        Point expected; // after the emitter moves to (50, 0) and its parent to (200, 0)
    };
    // At birth all three give 100 + 10 = 110. After the move, the free particle stays at 110, the
    // relative one keeps its 10 within the parent at 200 and gives 210, and the grouped one
    // follows both and gives 200 + 50 = 250.
    for (Case c : {Case{ParticlePositionType::Free, Point(110, 0)},
                   Case{ParticlePositionType::Relative, Point(210, 0)},
                   Case{ParticlePositionType::Grouped, Point(250, 0)}}) {
        ParticleConfig still;
        still.maxParticles = 1;
        // At 100 a second one particle is due within the first frame, the pool allows no second,
        // and a life of 10 seconds keeps it alive throughout.
        still.emissionRate = 100;
        still.life = 10;
        ParticleSystemQuad* system = ParticleSystemQuad::createWithConfig(still);
        system->setPositionType(c.type);
        // The previous case left the holder at 200, so it goes back before the particle is born.
        holder->setPosition(100, 0);
        system->setPosition(10, 0);
        holder->addChild(system);
        stepSeconds(kFrame);
        ASSERT_EQ(system->getParticleCount(), 1);
        EXPECT_EQ(worldOfFirstParticle(system), Point(110, 0));
        system->setPosition(50, 0);
        holder->setPosition(200, 0);
        // No frame runs after the move, so the difference comes from the coordinate spaces alone
        // and not from an update.
        EXPECT_EQ(worldOfFirstParticle(system), c.expected) << int(c.type);
        system->removeFromParent();
    }
}

} // namespace
