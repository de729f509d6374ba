/*
 * Checks what a tower does whatever it shoots: standing on its seat, building, range and flyer
 * tests, reloading, upgrading, prices and being sold. placeTower gives a tower that still has to
 * be built, while readyTower gives one that can attack. Data written with writeTowerData or
 * writeEnemyData has to be in place before the tower or enemy that uses it is made. Time moves
 * only through stepFrames and stepSeconds, at 60 frames a second, so the tests can name the exact
 * frame on which a state changes.
 */
#include <cmath>
#include <string>
#include <vector>

#include "Classes/tower/TowerObject.h"
#include "TowerFixture.h"
#include "platform/armature/Armature.h"
#include "platform/scene/Director.h"
#include "platform/scene/ProgressTimer.h"
#include "platform/scene/Scheduler.h"
#include "platform/scene/Sprite.h"

namespace tower_test {
namespace {

using platform::Point;

const Point kTowerSpot(300, 200);

class TowerBaseTest : public TowerTest {
protected:
    // Frames can still be stepped during a pause, but at time scale 0 they add no time to
    // scheduled actions.
    static void setPaused(bool paused) {
        platform::Director::getInstance()->getScheduler()->setTimeScale(paused ? 0.0f : 1.0f);
    }
    // Whether the tower shows its seat and body (it hides them behind its effects).
    static bool shown(MyEntity* tower) {
        return tower->getSeatSprite()->isVisible() && tower->getBodyArmature()->isVisible();
    }
};

TEST_F(TowerBaseTest, ANewTowerStandsOnItsSeatAndWaitsToBeBuilt) {
    TowerObject* tower = placeTower<TowerObject>(kTowerSpot);
    EnemyEntity* enemy = addEnemy(kTowerSpot);

    EXPECT_EQ(tower->getPosition(), kTowerSpot);
    EXPECT_EQ(tower->getSeatSprite()->getPosition(), kTowerSpot);
    // The tower's own node stays at the map's origin and getPosition answers with the seat's
    // place. Children of the tower are therefore placed in map coordinates, as the countdown and
    // effect positions in the next test show.
    EXPECT_EQ(tower->platform::Node::getPosition(), Point(0, 0));
    EXPECT_EQ(tower->getBodyArmature()->getParent(), tower->getSeatSprite());
    EXPECT_EQ(tower->getBodyArmature()->getPosition(), Point(65, 85));
    EXPECT_EQ(tower->getBodyArmature()->getZOrder(), 2);
    EXPECT_EQ(currentMovement(tower), "t1_a2");
    EXPECT_EQ(tower->getCollisionRect(), platform::Rect());

    EXPECT_EQ(tower->getCurrLevel(), 1);
    EXPECT_TRUE(tower->getIsCollision());
    EXPECT_TRUE(tower->isBusy());
    EXPECT_FALSE(tower->isAttack(enemy));
    stepSeconds(3);
    EXPECT_FALSE(tower->isAttack(enemy)); // never built, never ready
}

// With a CreateTime of 2 seconds the build takes 120 frames: half the bar after 60, still busy
// after 119, finished on the next one.
TEST_F(TowerBaseTest, TheCountdownHidesTheTowerUntilTheBuildTimeHasRunOut) {
    writeTowerData(1, {{"CreateTime", "2"}});
    TowerObject* tower = placeTower<TowerObject>(kTowerSpot);
    EnemyEntity* enemy = addEnemy(kTowerSpot + Point(20, 0));
    tower->build();

    platform::Node* countdown = tower->getChildByTag(MyEntity::kCountdownTag);
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->getZOrder(), 201);
    EXPECT_EQ(countdown->getPosition(), kTowerSpot + Point(0, 70));
    ASSERT_EQ(countdown->getChildrenCount(), 1u);
    auto* bar = dynamic_cast<platform::ProgressTimer*>(countdown->getChildren()[0].get());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPosition(), Point(50, 10)); // the middle of the 100 x 20 picture
    // Midpoint (0, 0) with a change rate of (1, 0) makes the bar grow from its left end, in width
    // only.
    EXPECT_EQ(bar->getMidpoint(), Point(0, 0));
    EXPECT_EQ(bar->getBarChangeRate(), Point(1, 0));
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
    auto* works = dynamic_cast<platform::Armature*>(tower->getChildByTag(MyEntity::kEffectTag));
    ASSERT_NE(works, nullptr);
    EXPECT_EQ(works->getName(), "tajianzhao");
    EXPECT_EQ(works->getZOrder(), 202);
    EXPECT_EQ(works->getPosition(), kTowerSpot);
    EXPECT_FALSE(shown(tower));

    stepFrames(60);
    EXPECT_NEAR(bar->getPercentage(), 50, 0.01);
    stepFrames(59);
    EXPECT_TRUE(tower->isBusy());
    EXPECT_FALSE(tower->isAttack(enemy));
    // The sound belongs to the end of the build, so none may have been recorded yet.
    EXPECT_TRUE(takeEffects().empty());

    stepFrames(1);
    EXPECT_FALSE(tower->isBusy());
    EXPECT_EQ(tower->getChildByTag(MyEntity::kCountdownTag), nullptr);
    EXPECT_EQ(tower->getChildByTag(MyEntity::kEffectTag), nullptr);
    EXPECT_TRUE(shown(tower));
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"data/geffect/okbackTouch.mp3"});
    EXPECT_TRUE(tower->isAttack(enemy));
}

TEST_F(TowerBaseTest, RangeIncludesItsBoundary) {
    TowerObject* tower = readyTower<TowerObject>(kTowerSpot); // range 150
    // Enemy positions, with the tower at (300, 200); "a hair" is the next float outwards.
    const struct {
        Point at;
        bool inRange;
    } cases[] = {
        {{450, 200}, true},
        {{std::nextafter(450.0f, 500.0f), 200}, false},
        {{210, 320}, true}, // 3-4-5: exactly 150
        {{210, std::nextafter(320.0f, 400.0f)}, false},
        {{300, 51}, true},
        {{300, 200}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "enemy at (" << c.at.x << ", " << c.at.y << ")");
        EXPECT_EQ(tower->isAttack(addEnemy(c.at)), c.inRange);
    }
}

TEST_F(TowerBaseTest, FlyingEnemiesNeedASkyTower) {
    writeEnemyData(2, {.isFly = "1"});
    const struct {
        // The flag is read as a truth value and not as a number: "yes" counts like "1", and
        // "false" like "0".
        const char* isSky;
        bool attacks;
    } cases[] = {{"0", false}, {"false", false}, {"", false}, {"1", true}, {"yes", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("IsSky \"") + c.isSky + "\"");
        // Written before the tower is made, so each case gets a new tower with its own flag.
        writeTowerData(1, {{"IsSky", c.isSky}});
        TowerObject* tower = readyTower<TowerObject>(kTowerSpot);
        EXPECT_EQ(tower->isAttack(addEnemy(kTowerSpot, 2)), c.attacks);
        // An enemy on the ground can be attacked whatever the flag says.
        EXPECT_TRUE(tower->isAttack(addEnemy(kTowerSpot + Point(10, 0))));
    }
}

TEST_F(TowerBaseTest, ReloadLastsTheAttackIntervalAndWaitsOutAPause) {
    writeTowerData(1, {{"AttFreq", "1.5"}});
    TowerObject* tower = readyTower<TowerObject>(kTowerSpot);
    EnemyEntity* enemy = addEnemy(kTowerSpot + Point(40, 0));

    // The qualified call skips TowerObject's own attack, so the reload starts without an arrow
    // being shot.
    tower->MyEntity::attack(enemy);
    EXPECT_FALSE(tower->isAttack(enemy));
    // An interval of 1.5 seconds is 90 frames: not ready after 89, ready on the 90th.
    stepFrames(framesFor(1.5) - 1);
    EXPECT_FALSE(tower->canAttack());
    stepFrames(1);
    EXPECT_TRUE(tower->isAttack(enemy));

    tower->MyEntity::attack(enemy);
    stepFrames(30);
    setPaused(true);
    // Ten seconds' worth of frames, far more than the rest of the reload, yet none of it may
    // count.
    stepFrames(600);
    EXPECT_FALSE(tower->canAttack());
    setPaused(false);
    // 30 of the 90 frames ran before the pause, so 59 more leave the tower one frame short.
    stepFrames(framesFor(1.5) - 30 - 1);
    EXPECT_FALSE(tower->canAttack());
    stepFrames(1);
    EXPECT_TRUE(tower->canAttack());
}

TEST_F(TowerBaseTest, WithoutIntervalATowerIsReadyAgainTheNextFrame) {
    writeTowerData(1, {{"AttFreq", "0"}});
    TowerObject* tower = readyTower<TowerObject>(kTowerSpot);
    EnemyEntity* enemy = addEnemy(kTowerSpot + Point(40, 0));
    for (int frame = 0; frame < 3; ++frame) {
        // Even with an interval of 0 the tower isn't ready within the same frame, which limits it
        // to one attack a frame.
        tower->MyEntity::attack(enemy);
        EXPECT_FALSE(tower->isAttack(enemy));
        stepFrames(1);
        EXPECT_TRUE(tower->isAttack(enemy));
    }
}

TEST_F(TowerBaseTest, ASoldTowerNeverFinishesItsReload) {
    // The reference keeps the tower alive after it leaves the map, so that it can still be
    // questioned.
    platform::RefPtr<TowerObject> tower(readyTower<TowerObject>(kTowerSpot));
    EnemyEntity* enemy = addEnemy(kTowerSpot + Point(40, 0));
    tower->MyEntity::attack(enemy);
    stepFrames(10);

    // Passing true also cleans up the node's actions. The reload is one of them, so it can't
    // finish later and make the tower ready.
    map()->removeChild(tower.get(), true);
    stepSeconds(3);
    EXPECT_FALSE(tower->canAttack());
    EXPECT_EQ(tower->numberOfRunningActions(), 0u);
}

TEST_F(TowerBaseTest, ASoldTowerLeavesNothingBehindWhateverItWasDoing) {
    EnemyEntity* enemy = addEnemy(kTowerSpot + Point(300, 0));
    // Removes one tower in the middle of its build and another in the middle of a reload and an
    // upgrade. The enemy is made outside, so it is part of both counts below.
    auto lifeOfATower = [&] {
        TowerObject* building = placeTower<TowerObject>(kTowerSpot);
        building->build();
        TowerObject* busy = readyTower<TowerObject>(kTowerSpot + Point(0, 150));
        busy->attack(enemy); // reloading, arrow in the air
        busy->upLevel();     // and upgrading
        stepFrames(5);
        map()->removeChild(building, true);
        map()->removeChild(busy, true);
        stepFrames(1);
    };
    lifeOfATower(); // fills the caches
    // Counted after the first round, when cached content is already loaded. Whatever the second
    // round adds to the count is an object that a removed tower left behind.
    std::size_t before = platform::Ref::liveObjectCount();
    lifeOfATower();
    EXPECT_EQ(platform::Ref::liveObjectCount(), before);
}

// The upgrade comes in two parts: the level and the body's movement change at once, while the
// attack power follows when the effect has played its loop.
TEST_F(TowerBaseTest, TheUpgradeKeepsTheTowerBusyAndAppliesTheNewLevelAtItsEnd) {
    writeTowerData(1, {{"AttPower", "40"}, {"AttPowerRote", "0.5"}});
    TowerObject* tower = readyTower<TowerObject>(kTowerSpot);
    EnemyEntity* enemy = addEnemy(kTowerSpot + Point(40, 0));
    takeEffects();

    tower->upLevel();
    EXPECT_EQ(tower->getCurrLevel(), 2);
    EXPECT_TRUE(tower->isBusy());
    EXPECT_FALSE(shown(tower));
    EXPECT_EQ(currentMovement(tower), "t2_a2");
    auto* effect = dynamic_cast<platform::Armature*>(tower->getChildByTag(MyEntity::kEffectTag));
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getName(), "tashengji");
    EXPECT_EQ(effect->getZOrder(), 202);
    EXPECT_EQ(effect->getPosition(), kTowerSpot);

    // A loop of one second is 60 frames. The checks come after 58 and 62, leaving two frames of
    // play on either side.
    stepFrames(framesFor(1.0) - 2); // the effect loops once a second
    EXPECT_TRUE(tower->isBusy());
    EXPECT_FALSE(tower->isAttack(enemy));
    EXPECT_FLOAT_EQ(tower->getAttPower(), 40);
    stepFrames(4);
    EXPECT_FALSE(tower->isBusy());
    // Each level adds the same share of the first level's power: 40 + 0.5 * 40 = 60, then 80 at
    // level 3. A compounded rise would give 90.
    EXPECT_FLOAT_EQ(tower->getAttPower(), 60);
    EXPECT_EQ(tower->getChildByTag(MyEntity::kEffectTag), nullptr);
    EXPECT_TRUE(shown(tower));
    EXPECT_TRUE(tower->isAttack(enemy));
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"data/geffect/okbackTouch.mp3"});

    tower->upLevel();
    stepSeconds(1.1);
    EXPECT_EQ(tower->getCurrLevel(), 3);
    EXPECT_TRUE(tower->isTopLevel());
    EXPECT_FLOAT_EQ(tower->getAttPower(), 80);
    takeEffects();

    // At the top level another upgrade changes nothing: no effect, no busy time, no sound.
    tower->upLevel();
    EXPECT_EQ(tower->getCurrLevel(), 3);
    EXPECT_FALSE(tower->isBusy());
    EXPECT_EQ(tower->getChildByTag(MyEntity::kEffectTag), nullptr);
    stepSeconds(1.1);
    EXPECT_FLOAT_EQ(tower->getAttPower(), 80);
    EXPECT_TRUE(takeEffects().empty());
}

TEST_F(TowerBaseTest, StatisticsFollowTheLevel) {
    writeTowerData(1, {{"AttPower", "40"},
                       {"AttPowerRote", "0.5"},
                       {"AttFreq", "1.2"},
                       {"AttFreqRote", "-0.1"},
                       {"AttackRange", "150"},
                       {"AttackRangeRote", "0"}});
    // The attack interval is reckoned like the power: 1.2 - 0.12 = 1.08 at level 2 and 1.2 - 0.24
    // = 0.96 at level 3.
    TowerObject* tower = readyTower<TowerObject>(kTowerSpot);
    const struct {
        float power;
        float freq;
        float range;
    } levels[] = {{40, 1.2f, 150}, {60, 1.08f, 150}, {80, 0.96f, 150}};
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        EXPECT_EQ(tower->getCurrLevel(), level);
        EXPECT_FLOAT_EQ(tower->getAttPower(), levels[level - 1].power);
        EXPECT_NEAR(tower->getAttFreq(), levels[level - 1].freq, 1e-6);
        EXPECT_FLOAT_EQ(tower->getAttRange(), levels[level - 1].range);
        // The third pass asks for an upgrade at the top level, which does nothing.
        tower->upLevel();
        // Slightly longer than the one-second effect, so the new values are in force before the
        // next pass reads them.
        stepSeconds(1.1);
    }
    // The logged "rote" is the amount added and not the factor from the data: 0.5 * 40 = 20 for
    // level 2, and -0.1 * 1.2 * 2 = -0.24 for level 3.
    EXPECT_TRUE(capturedLog().contains("Power=40.000000,Power rote=20.000000"));
    EXPECT_TRUE(capturedLog().contains("Result Power=60.000000"));
    EXPECT_TRUE(capturedLog().contains("Range=150.000000,rote=0.000000"));
    EXPECT_TRUE(capturedLog().contains("result range=150.000000"));
    EXPECT_TRUE(capturedLog().contains("Freq=1.200000,Freq rote=-0.240000"));
    EXPECT_TRUE(capturedLog().contains("Result Freq=0.960000"));
}

// Prices are cut to whole numbers. In the second case 99.9 becomes 99, and the upgrades cost 99 *
// 0.7 = 69.3, so 69, and then 138. A sale returns a share of all that was paid, cut only after
// adding up: (99 + 69 + 138) * 0.6 = 183.6, so 183, where cutting each part first would give 182.
TEST_F(TowerBaseTest, PricesOfUpgradesAndSales) {
    const struct {
        const char* levelPrice;
        const char* upLevelPrice;
        const char* saleRote;
        int levelPrices[3];
        int upPrices[2];
        int salePrices[3];
    } cases[] = {
        {"100", "0.8", "0.5", {100, 80, 160}, {80, 160}, {50, 90, 170}},
        {"99.9", "0.7", "0.6", {99, 69, 138}, {69, 138}, {59, 100, 183}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("LevelPrice ") + c.levelPrice);
        writeTowerData(1, {{"LevelPrice", c.levelPrice},
                           {"UpLevelPrice", c.upLevelPrice},
                           {"SaleRotePrice", c.saleRote}});
        TowerObject* tower = readyTower<TowerObject>(kTowerSpot);
        for (int level = 1; level <= 3; ++level) {
            EXPECT_EQ(tower->getLevelPrice(level), c.levelPrices[level - 1]);
        }
        for (int level = 1; level <= 3; ++level) {
            EXPECT_EQ(tower->getSalePrice(), c.salePrices[level - 1]) << "level " << level;
            if (level < 3) {
                EXPECT_EQ(tower->getUpPrice(), c.upPrices[level - 1]) << "level " << level;
                EXPECT_FALSE(tower->isTopLevel());
            }
            // No time passes between these upgrades. The level and the prices move on at once,
            // even while the tower is still busy with the last one.
            tower->upLevel();
        }
        EXPECT_TRUE(tower->isTopLevel());
    }
}

// Doubling the speed doubles the body's playback but leaves the attack interval at 1 second.
TEST_F(TowerBaseTest, GameSpeedReachesOnlyTheBodysPlayback) {
    TowerObject* tower = readyTower<TowerObject>(kTowerSpot);
    tower->setSpeed(2);
    EXPECT_FLOAT_EQ(tower->getBodyArmature()->getAnimation()->getSpeedScale(), 2);
    EXPECT_FLOAT_EQ(tower->getAttFreq(), 1);
}

} // namespace
} // namespace tower_test
