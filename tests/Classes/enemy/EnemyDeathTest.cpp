/*
 * Kills enemies in two ways, by a hit that takes the last hit points and by a direct die(), and
 * follows what their callbacks report: code 4 for a hit, 3 when dying begins and 1 when the death
 * is complete two seconds later. The fixture's log keeps the frame of each event, so delays are
 * checked to the exact frame. The remaining tests cover the cry, the splash picture a hit shows,
 * and the release of an enemy's objects once it is removed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Classes/enemy/EnemyEntity.h"
#include "Classes/enemy/EnemyFactory.h"
#include "Classes/enemy/HealthBarCompoment.h"
#include "Classes/enemy/ShadowCompoment.h"
#include "Classes/ui/Invocation.h"
#include "EnemyFixture.h"
#include "platform/armature/Armature.h"
#include "platform/core/AutoreleasePool.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scheduler.h"
#include "platform/scene/Sprite.h"

using platform::Point;

namespace enemy_test {
namespace {

const std::set<std::string> kCries = {"data/geffect/die1.mp3", "data/geffect/die2.mp3",
                                      "data/geffect/die3.mp3"};

class EnemyDeathTest : public EnemyTest {
protected:
    // An enemy of "EnemyID" `enemyId` walking a long path (speed 1), in view.
    EnemyEntity* walking(const char* enemyId = "1", const char* hp = "30") {
        // The 1 names the kind whose data is written and then loaded; enemyId is a separate value
        // inside that data, so a test can turn the same kind into a creature or a machine.
        writeEnemyData(1, EnemyKind{.hp = hp, .speed = "1", .enemyId = enemyId});
        EnemyEntity* enemy = addEnemy(1);
        enemy->setIsVisiable(false);
        enemy->relive();
        enemy->moveTo(pathOf({Point(100, 300), Point(200, 300), Point(300, 300), Point(400, 300),
                              Point(500, 300)}),
                      1, 0.5f);
        stepFrames(framesFor(1.0));
        return enemy;
    }

    std::vector<std::string> effectsPlayed() const {
        std::vector<std::string> files;
        // The cast lets this const helper reach audio(); the list is only read.
        for (const auto& start : const_cast<EnemyDeathTest*>(this)->audio().effectStarts()) {
            files.push_back(start.file);
        }
        return files;
    }
};

TEST_F(EnemyDeathTest, KillingHitStartsDyingOnceAndDeathCompletesTwoSecondsLater) {
    EnemyEntity* enemy = walking();
    // What the owner sees when dying begins.
    struct Seen {
        bool collision, barVisible;
        std::string movement;
    };
    // The state is copied inside the callback, because checks made after subCurrHp returns could
    // not tell whether the bar was hidden and the movement changed before or after the owner was
    // told.
    std::vector<Seen> atDeathBegin;
    enemy->setDieBeginInvoke(Invocation::create(
        &events(),
        [&](platform::Ref* sender, int code) {
            EXPECT_EQ(code, 3);
            auto* dying = static_cast<EnemyEntity*>(sender);
            atDeathBegin.push_back({dying->getIsCollision(), dying->getHealthBar()->isVisible(),
                                    dying->getArmature()->getAnimation()->getCurrentMovementID()});
        },
        3));
    const Point stoppedAt = enemy->getPosition();
    const std::uint64_t start = framesRun();

    // 100 against 30 hit points: what is left is held at 0 and does not go negative.
    enemy->subCurrHp(100);
    EXPECT_EQ(enemy->getCurrHp(), 0.0f);
    EXPECT_FALSE(enemy->getIsCollision());
    EXPECT_FALSE(enemy->getHealthBar()->isVisible());
    EXPECT_FALSE(enemy->getShadow()->isVisible());
    ASSERT_EQ(atDeathBegin.size(), 1u);
    EXPECT_FALSE(atDeathBegin[0].collision);
    EXPECT_FALSE(atDeathBegin[0].barVisible);
    EXPECT_EQ(atDeathBegin[0].movement, "e1_sw");
    ASSERT_EQ(effectsPlayed().size(), 1u);
    EXPECT_TRUE(kCries.count(effectsPlayed()[0])) << effectsPlayed()[0];

    // Later hits on the dead enemy change nothing.
    enemy->subCurrHp(10);
    stepFrames(10);
    enemy->subCurrHp(10);
    EXPECT_EQ(atDeathBegin.size(), 1u);
    EXPECT_EQ(effectsPlayed().size(), 1u);
    EXPECT_EQ(enemy->getPosition(), stoppedAt) << "the walk stops where it is";
    EXPECT_TRUE(events().withCode(2).empty());

    // Ten frames of the two seconds are already spent, so this stops one frame short of the end.
    // The single step further down must then be the one that hides the creature and raises code 1.
    stepFrames(framesFor(2.0) - 10 - 1);
    EXPECT_TRUE(events().withCode(1).empty());
    EXPECT_TRUE(enemy->getArmature()->isVisible());
    stepFrames(1);
    const std::vector<EventLog::Event> dead = events().withCode(1);
    ASSERT_EQ(dead.size(), 1u);
    EXPECT_EQ(dead[0].frame - start, std::uint64_t(framesFor(2.0)));
    EXPECT_EQ(dead[0].sender, enemy);
    EXPECT_FALSE(enemy->getArmature()->isVisible());
    EXPECT_EQ(enemy->getArmature()->getOpacity(), 0);

    // Three more seconds show that the death is told once and that the stopped walk raises no code
    // 2.
    stepFrames(framesFor(3.0));
    EXPECT_EQ(events().withCode(1).size(), 1u);
    EXPECT_EQ(events().withCode(2).size(), 0u);
}

// Dying runs outside the speed-controlled walk: fast-forward or a stopped game speed do not
// change its 2 seconds. Pausing (time scale 0) holds it like every timed action.
TEST_F(EnemyDeathTest, DeathEventComesAfterTwoSecondsWhateverTheGameSpeed) {
    struct Case {
        const char* name;
        float speedBefore;
        float speedAfter;
        int pausedFrames;
    } cases[] = {
        {"fast forward before", 2, 2, 0},
        {"fast forward after", 1, 2, 0},
        {"game over speed", 1, 0, 0},
        {"paused for a second", 1, 1, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case expects exactly one code 1, so the events of the case before must go first.
        events().events.clear();
        EnemyEntity* enemy = walking();
        enemy->setSpeed(c.speedBefore);
        const std::uint64_t start = framesRun();
        enemy->die();
        enemy->setSpeed(c.speedAfter);
        platform::Scheduler* scheduler = platform::Director::getInstance()->getScheduler();
        // With pausedFrames at 0 no frame runs between the two scale changes, so the pause has no
        // effect. With 60, those frames pass without moving the death on, and it comes at 60 plus
        // two seconds' worth of frames.
        scheduler->setTimeScale(0);
        stepFrames(c.pausedFrames);
        scheduler->setTimeScale(1);
        // This runs longer than the death needs, so a late event is still caught and the frame
        // check below shows how late it was.
        stepFrames(c.pausedFrames + framesFor(2.0) + 5);
        const std::vector<EventLog::Event> dead = events().withCode(1);
        ASSERT_EQ(dead.size(), 1u);
        EXPECT_EQ(dead[0].frame - start, std::uint64_t(c.pausedFrames + framesFor(2.0)));
        enemy->removeFromParent();
    }
}

TEST_F(EnemyDeathTest, KilledAgainWhileDyingStartsTheDeathOverAndDiesOnce) {
    EnemyEntity* enemy = walking("1", "30");
    const std::uint64_t start = framesRun();
    enemy->die();
    EXPECT_EQ(enemy->getCurrHp(), 30.0f) << "a tool's kill leaves the hit points";
    // An enemy dying from die() still answers true here, so isLive() does not tell whether it is
    // dying.
    EXPECT_TRUE(enemy->isLive());
    stepFrames(framesFor(1.0));
    enemy->die(); // the airstrike's second volley
    // Unlike a late hit, a second die() tells the owner again that dying begins.
    EXPECT_EQ(events().withCode(3).size(), 2u);
    stepFrames(framesFor(3.0));
    const std::vector<EventLog::Event> dead = events().withCode(1);
    ASSERT_EQ(dead.size(), 1u);
    // Restarted after one second, the death needs two more: it completes at three seconds, and the
    // first countdown raises nothing at two.
    EXPECT_EQ(dead[0].frame - start, std::uint64_t(framesFor(3.0)));
}

// The hit still takes the hit points to 0, but it neither raises code 3 again nor restarts the two
// seconds, as a second die() would.
TEST_F(EnemyDeathTest, HitLandingOnAnEnemyAlreadyDyingDoesNotKillItAgain) {
    EnemyEntity* enemy = walking("1", "30");
    enemy->die();
    enemy->subCurrHp(100); // an arrow fired before the tool struck
    EXPECT_EQ(enemy->getCurrHp(), 0.0f);
    EXPECT_EQ(events().withCode(3).size(), 1u);
    stepFrames(framesFor(2.0) + 5);
    EXPECT_EQ(events().withCode(1).size(), 1u);
}

// Each hit is told before the death it begins, with the tower that fired it and the hit points
// it took off: armour first, no more than were left; a hit on a dying enemy is not told.
TEST_F(EnemyDeathTest, AHitTellsItsTowerAndTheHitPointsItTookOffBeforeTheDeath) {
    writeEnemyData(1, EnemyKind{.hp = "30", .defence = "4", .speed = "1"});
    EnemyEntity* enemy = addEnemy(1);
    enemy->relive();
    struct Told {
        int code, tower;
        float damage;
        bool killed;
    };
    std::vector<Told> told;
    // Both callbacks share this recorder, so the list keeps their order. It reads getLastHit()
    // while the callback runs, which requires the hit to be stored before either code is raised.
    auto record = [&](platform::Ref* sender, int code) {
        const EnemyEntity::Hit& hit = static_cast<EnemyEntity*>(sender)->getLastHit();
        told.push_back({code, hit.tower, hit.damage, hit.killed});
    };
    enemy->setHitInvoin(Invocation::create(&events(), record, 4));
    enemy->setDieBeginInvoke(Invocation::create(&events(), record, 3));

    enemy->subCurrHp(14, 2);
    enemy->subCurrHp(3, 1); // within the armour: the least a hit costs
    enemy->subCurrHp(50, 3);
    enemy->subCurrHp(50, 2);
    ASSERT_EQ(told.size(), 4u);
    // From 30 hit points with armour 4: 14 takes 10, 3 takes the minimum of 5, and 50 is cut from
    // 46 to the 15 that are left. The fourth entry is the death, which reads that same last hit;
    // the fourth shot adds nothing.
    const Told expected[] = {
        {4, 2, 10, false}, {4, 1, 5, false}, {4, 3, 15, true}, {3, 3, 15, true}};
    for (std::size_t i = 0; i < told.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(told[i].code, expected[i].code);
        EXPECT_EQ(told[i].tower, expected[i].tower);
        EXPECT_FLOAT_EQ(told[i].damage, expected[i].damage);
        EXPECT_EQ(told[i].killed, expected[i].killed);
    }
}

TEST_F(EnemyDeathTest, CreaturesCryAndBleedMachinesDieSilentlyAndSpark) {
    struct Case {
        // The ids stand on both sides of each change: 0 and 1, then 8 and 9.
        const char* enemyId;
        bool creature;
    } cases[] = {{"1", true}, {"8", true}, {"0", false}, {"9", false}, {"12", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("EnemyID ") + c.enemyId);
        audio().clear();
        EnemyEntity* enemy = walking(c.enemyId);
        const std::string prefix = c.creature ? "data/imgs/xuewu_" : "data/imgs/huohua_";
        // The shared cache gives the same texture for the same file, so comparing pointers tells
        // which picture is showing.
        auto picture = [&](int frame) {
            return platform::TextureCache::shared().addImage(prefix + std::to_string(frame) +
                                                             ".png");
        };

        enemy->beating();
        auto* splash = dynamic_cast<platform::Sprite*>(enemy->getArmature()->getChildByTag(100));
        ASSERT_NE(splash, nullptr);
        EXPECT_EQ(splash->getZOrder(), 100);
        EXPECT_EQ(splash->getPosition(), Point(0, 0));
        EXPECT_EQ(splash->getTexture(), picture(1));
        stepFrames(framesFor(0.2)); // the second frame shows from 0.13 s to 0.26 s
        EXPECT_EQ(splash->getTexture(), picture(2));
        // 0.2 s and 0.4 s make 0.6 s, past the 0.52 s that four frames last, so the splash must
        // have removed itself.
        stepFrames(framesFor(0.4)); // four frames of 0.13 s, then it goes
        EXPECT_EQ(enemy->getArmature()->getChildByTag(100), nullptr);

        enemy->die();
        EXPECT_EQ(effectsPlayed().size(), c.creature ? 1u : 0u);
        enemy->removeFromParent();
    }
}

TEST_F(EnemyDeathTest, CryIsOneOfThreeEachChosenSometimes) {
    writeEnemyData(1, EnemyKind{.enemyId = "3"});
    // Were the three cries equally likely, thirty deaths would miss one of them about once in
    // 64,000 runs; far fewer deaths would make the set comparison below fail now and then.
    for (int i = 0; i < 30; ++i) {
        EnemyEntity* enemy = addEnemy(1);
        enemy->die();
        enemy->removeFromParent();
    }
    const std::vector<std::string> played = effectsPlayed();
    ASSERT_EQ(played.size(), 30u);
    EXPECT_EQ(std::set<std::string>(played.begin(), played.end()), kCries);
}

TEST_F(EnemyDeathTest, CallbacksNotSetAreNotRaised) {
    writeEnemyData(1, EnemyKind{.speed = "0.5"});
    // Made by the factory and added by hand instead of through addEnemy, so that no callback is
    // set. The death must still run to its end and hide the creature.
    EnemyEntity* enemy = EnemyFactory::enemyEntityFromId(1);
    map()->addChild(enemy);
    enemy->moveTo(pathOf({Point(100, 100), Point(200, 100)}), 1, 0);
    stepFrames(framesFor(1.5));
    enemy->die();
    stepFrames(framesFor(2.5));
    EXPECT_TRUE(events().events.empty());
    EXPECT_FALSE(enemy->getArmature()->isVisible());
}

TEST_F(EnemyDeathTest, EnemyReleasesEverythingItHeldWhenItGoes) {
    writeEnemyData(1, EnemyKind{});
    // Warm the caches (pictures, description) and give the map its bars' overlay, which the
    // map keeps, so that only the enemy's own objects count.
    EnemyEntity* first = addEnemy(1);
    first->beating();
    stepFrames(1);
    first->removeFromParent();
    stepFrames(1);
    const std::size_t before = platform::Ref::liveObjectCount();
    {
        // The enemy is removed in the middle of its walk, wounded and with a splash showing, so
        // whatever those hold must be released along with it.
        EnemyEntity* enemy = addEnemy(1);
        enemy->moveTo(pathOf({Point(100, 100), Point(200, 100), Point(300, 100)}), 1, 0.2f);
        stepFrames(framesFor(1.0));
        enemy->subCurrHp(3);
        enemy->beating();
        stepFrames(3);
        enemy->removeFromParent();
    }
    stepFrames(1);
    // Autoreleased objects count as live until the pool is drained, so the count is compared only
    // after this.
    platform::AutoreleasePool::shared().drain();
    EXPECT_EQ(platform::Ref::liveObjectCount(), before);
}

} // namespace
} // namespace enemy_test
