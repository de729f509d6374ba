/*
 * Checks what each of the four tower kinds does from firing to impact: the movement it plays, the
 * sound, the picture or projectile it creates, the moment damage arrives and what happens when
 * target or tower disappears meanwhile. A test places a ready tower, calls attack directly on an
 * enemy it has positioned, then steps frames up to just before and just after an expected moment.
 * Results are read from the scene graph, the enemies' hit points and the recorded sounds. Blast
 * tests must also call runWave before attacking, since the enemies a bomb can hurt come from the
 * tower's roster.
 */
#include <functional>
#include <string>
#include <vector>

#include "Classes/battle/GameBLL.h"
#include "Classes/router/KoSystem.h"
#include "Classes/tower/CatapultsRangeBullet.h"
#include "Classes/tower/LightAction.h"
#include "Classes/tower/TbObject.h"
#include "Classes/tower/TcObject.h"
#include "Classes/tower/TdObject.h"
#include "Classes/tower/TowerObject.h"
#include "TowerFixture.h"
#include "platform/action/MoveActions.h"
#include "platform/armature/Armature.h"
#include "platform/core/Array.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scheduler.h"
#include "platform/scene/Sprite.h"

namespace tower_test {
namespace {

using platform::Point;

// Shots leave from a muzzle above this point: 60 higher for kinds 1 to 3, giving (400, 360), and
// 100 higher for kind 4, giving (400, 400).
const Point kTowerSpot(400, 300);

class TowerShotsTest : public TowerTest {
protected:
    // The splash an arrow leaves on an enemy it reached alive.
    static bool showsHit(EnemyEntity* enemy) {
        // The splash is looked up by tag among the children of the enemy's armature, so this tells
        // whether one is attached at this moment.
        return enemy->getArmature()->getChildByTag(EnemyEntity::kSplashTag) != nullptr;
    }
    // A battle controller holding `wave` as its running wave, handed to `tower` as a battle
    // hands it to the towers it builds.
    static void runWave(MyEntity* tower, const std::vector<EnemyEntity*>& wave) {
        // The array keeps the order of `wave`, and the test of the hit limit depends on that
        // order.
        platform::Array* enemies = platform::Array::create();
        for (EnemyEntity* enemy : wave) {
            enemies->addObject(enemy);
        }
        GameBLL* game = GameBLL::create();
        game->setenemys(enemies);
        // The controller is both published in the shared KoSystem and used as the source of the
        // tower's roster. TearDown clears the shared reference.
        KoSystem::sharedKoSystem()->setgameBLL(game);
        tower->setEnemyRoster(game->getEnemyRoster());
    }
    static std::string pictureOf(platform::Sprite* sprite) {
        // Both the sprite and its texture are checked before the path is read, so the result of a
        // failed cast or an untextured sprite may be passed in.
        return sprite && sprite->getTexture() ? sprite->getTexture()->getSourcePath() : "";
    }
    static bool endsWith(const std::string& text, const std::string& end) {
        // The length test must come first: the sizes are unsigned, so subtracting a longer ending
        // would wrap around to a huge offset.
        return text.size() >= end.size() &&
               text.compare(text.size() - end.size(), end.size(), end) == 0;
    }
    // The map's sprites other than the units.
    std::vector<platform::Sprite*> groundPictures() const {
        std::vector<platform::Sprite*> found;
        for (const auto& child : map()->getChildren()) {
            // Just the map's direct children are looked at, so beams and other sprites that hang
            // below a tower are not counted.
            if (auto* sprite = dynamic_cast<platform::Sprite*>(child.get())) {
                found.push_back(sprite);
            }
        }
        return found;
    }
    // Any kind other than 1 to 3 gives a TdObject. The tower comes back built and, with the
    // default definition, at level 1.
    MyEntity* readyKind(int kind, Point at) {
        switch (kind) {
        case 1:
            return readyTower<TowerObject>(at);
        case 2:
            return readyTower<TbObject>(at);
        case 3:
            return readyTower<TcObject>(at);
        default:
            return readyTower<TdObject>(at);
        }
    }
    // Never lowers a level, and ends only because upLevel raises it. The fixture has movements for
    // levels 1 to 3, so higher targets have no pictures to show.
    static void raiseTo(MyEntity* tower, int level) {
        while (tower->getCurrLevel() < level) {
            tower->upLevel();
        }
    }
};

// Facings count clockwise from straight up, in steps of 45 degrees for kinds 1 and 2 and of 90
// degrees for kinds 3 and 4. The number after the stem combines kind and level: kind 2 covers t4
// to t6, so at level 3 an aim of (-200, -10), almost straight left, plays t6_b7.
TEST_F(TowerShotsTest, EachKindTurnsItsShotTowardsTheEnemysCentre) {
    const struct {
        int kind;
        int level;
        Point aimFromMuzzle;
        const char* shot;
    } cases[] = {
        {1, 1, {0, 200}, "t1_b1"},    {1, 1, {200, 0}, "t1_b3"},  {1, 1, {0, -200}, "t1_b5"},
        {1, 2, {-150, 150}, "t2_b8"}, {2, 3, {0, 200}, "t6_b1"},  {2, 3, {200, 0}, "t6_b3"},
        {2, 3, {-200, -10}, "t6_b7"}, {3, 1, {0, 200}, "t7_b1"},  {3, 1, {200, 0}, "t7_b2"},
        {3, 3, {-10, -200}, "t9_b3"}, {4, 1, {0, 200}, "td1_d1"}, {4, 1, {200, 0}, "td1_d2"},
        {4, 3, {-200, 30}, "td3_d4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        MyEntity* tower = readyKind(c.kind, kTowerSpot);
        raiseTo(tower, c.level);
        Point muzzle = kTowerSpot + Point(0, c.kind == 4 ? 100 : 60);
        // feetFor turns the wanted aim point into a standing position, so the direction from
        // muzzle to enemy centre is exactly the one in the table.
        tower->attack(addEnemy(feetFor(muzzle + c.aimFromMuzzle)));
        EXPECT_EQ(currentMovement(tower), c.shot);
        // The tower is removed so the next one can take the same spot. The enemy stays, which does
        // not matter because attack is given its target.
        map()->removeChild(tower, true);
    }
}

// Idling has four facings, so eight shot directions fold into them: b1 gives a1, b2 gives a2, b5
// gives a3, and b6 and b7 both give a4. Kinds with four shot directions keep their number. Most
// shot movements in the fixture loop, so the change to idle must come after the first pass and not
// from the movement stopping.
TEST_F(TowerShotsTest, AfterTheShotTheTowerIdlesFacingRoughlyWhereItShot) {
    const struct {
        int kind;
        Point aimFromMuzzle;
        const char* shot;
        const char* idle;
    } cases[] = {
        {1, {0, 200}, "t1_b1", "t1_a1"},    {1, {200, 200}, "t1_b2", "t1_a2"},
        {1, {0, -200}, "t1_b5", "t1_a3"},   {1, {-200, -200}, "t1_b6", "t1_a4"},
        {2, {-200, 0}, "t4_b7", "t4_a4"},   {3, {0, -200}, "t7_b3", "t7_a3"},
        {3, {-200, 0}, "t7_b4", "t7_a4"},   {4, {0, 200}, "td1_d1", "td1_a1"},
        {4, {0, -200}, "td1_d3", "td1_a3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        MyEntity* tower = readyKind(c.kind, kTowerSpot);
        Point muzzle = kTowerSpot + Point(0, c.kind == 4 ? 100 : 60);
        tower->attack(addEnemy(feetFor(muzzle + c.aimFromMuzzle)));
        ASSERT_EQ(currentMovement(tower), c.shot);
        stepFrames(framesFor(0.5) - 2); // a shot lasts half a second
        EXPECT_EQ(currentMovement(tower), c.shot);
        // The checks at frames 28 and 32 enclose the shot's end at frame 30 with two frames of
        // tolerance on each side.
        stepFrames(4);
        EXPECT_EQ(currentMovement(tower), c.idle);
        stepSeconds(2.5); // idle passes end without changing anything
        EXPECT_EQ(currentMovement(tower), c.idle);
        map()->removeChild(tower, true);
    }
}

// The expected times are half a second of draw plus distance / 750, with the flight never below
// 0.2 s. For 300 points that is 0.5 + 0.4 = 0.9 s and for 450 it is 1.1 s; 100 points would need
// 0.13 s, so the minimum applies and the hit comes at 0.7 s.
TEST_F(TowerShotsTest, ArrowsFlyAtLeastAFifthOfASecondAfterHalfASecondsDraw) {
    const struct {
        float distance;
        double hitAfter;
    } flights[] = {{300, 0.9}, {450, 1.1}, {100, 0.7}, {30, 0.7}};
    for (const auto& flight : flights) {
        SCOPED_TRACE(testing::Message() << flight.distance << " points");
        TowerObject* tower = readyTower<TowerObject>(kTowerSpot);
        Point muzzle = kTowerSpot + Point(0, 60);
        EnemyEntity* enemy = addEnemy(feetFor(muzzle + Point(flight.distance, 0)));
        // Drops the sounds started so far, so that the comparison after the attack sees the shot
        // alone.
        takeEffects();

        tower->attack(enemy);
        EXPECT_EQ(takeEffects(), std::vector<std::string>{"data/geffect/gun1.mp3"});
        // Stops one frame short of the hit, at frame 53 for 0.9 s. Damage and splash must both be
        // missing here and both be present one frame later.
        stepFrames(framesFor(flight.hitAfter) - 1);
        EXPECT_FLOAT_EQ(enemy->getCurrHp(), 100);
        EXPECT_FALSE(showsHit(enemy));
        stepFrames(1);
        EXPECT_FLOAT_EQ(enemy->getCurrHp(), 60);
        EXPECT_TRUE(showsHit(enemy));
        map()->removeChild(tower, true);
    }
}

// The enemy is 300 points from the muzzle, so the arrow lands at frame 54. The power changes from
// 40 to 70 at frame 30, and the enemy ends at 100 - 70 = 30; a power fixed at firing would leave
// 60.
TEST_F(TowerShotsTest, AnArrowHitsWithThePowerOfTheMomentItLands) {
    TowerObject* tower = readyTower<TowerObject>(kTowerSpot);
    EnemyEntity* enemy = addEnemy(feetFor(kTowerSpot + Point(300, 60)));
    tower->attack(enemy);
    stepFrames(30);
    tower->setAttPower(70);
    stepFrames(30);
    EXPECT_FLOAT_EQ(enemy->getCurrHp(), 30);
}

TEST_F(TowerShotsTest, AnArrowSparesAnEnemyThatDiedInFlightAndDealsNothingFromASoldTower) {
    TowerObject* tower = readyTower<TowerObject>(kTowerSpot);
    EnemyEntity* dead = addEnemy(feetFor(kTowerSpot + Point(300, 60)));
    tower->attack(dead);
    stepFrames(10);
    // Ten frames in, the tower is still in its half-second draw. The enemy dies here from other
    // damage, and the later count of one shows that the arrow did not start its death a second
    // time.
    dead->subCurrHp(500);
    stepSeconds(1);
    EXPECT_FALSE(showsHit(dead));
    EXPECT_EQ(events().count(3), 1);

    // The extra reference keeps the tower object alive after it leaves the map, so the test covers
    // a tower that still exists but is no longer in the scene.
    platform::RefPtr<TowerObject> sold(readyTower<TowerObject>(kTowerSpot));
    EnemyEntity* target = addEnemy(feetFor(kTowerSpot + Point(-300, 60)));
    sold->attack(target);
    // Frame 40 lies between the end of the draw at 30 and the hit due at 54.
    stepFrames(40); // the arrow is in the air
    map()->removeChild(sold.get(), true);
    EXPECT_TRUE(showsHit(target)); // the flight is cut short: the reaction still shows
    stepSeconds(2);
    EXPECT_FLOAT_EQ(target->getCurrHp(), 100);
}

// No frame is stepped between the attack and the first checks, so damage, sound and ground mark
// must all come from the attack call itself.
TEST_F(TowerShotsTest, TheMachineGunHitsAtOnceAndMarksTheGroundForThreeSeconds) {
    TbObject* tower = readyTower<TbObject>(kTowerSpot);
    const Point spot(520, 330);
    EnemyEntity* enemy = addEnemy(spot);
    takeEffects();

    tower->attack(enemy);
    EXPECT_FLOAT_EQ(enemy->getCurrHp(), 60);
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"data/geffect/jigun1.mp3"});
    std::vector<platform::Sprite*> marks = groundPictures();
    ASSERT_EQ(marks.size(), 1u);
    // Holding a reference allows the mark's parent to be read after the map has let go of it.
    platform::RefPtr<platform::Sprite> mark(marks[0]);
    EXPECT_EQ(mark->getPosition(), spot);
    // The order falls as y rises, so marks lower on the screen are drawn in front. At y = 330 it
    // is 99670.
    EXPECT_EQ(mark->getZOrder(), 100000 - 330);
    EXPECT_TRUE(endsWith(pictureOf(mark.get()), "data/imgs/saoshe_1.png"));

    enemy->subCurrHp(500); // the target dies; the mark stays
    stepFrames(framesFor(1.5));
    EXPECT_TRUE(endsWith(pictureOf(mark.get()), "data/imgs/saoshe_7.png")); // played once
    // Ninety frames have passed, and 180 - 90 - 1 = 89 more lead to frame 179, the last one
    // checked with the mark in place. Two frames later it must be gone.
    stepFrames(framesFor(3.0) - framesFor(1.5) - 1);
    EXPECT_EQ(mark->getParent(), map());
    stepFrames(2);
    EXPECT_EQ(mark->getParent(), nullptr);
    EXPECT_TRUE(groundPictures().empty());

    raiseTo(tower, 2);
    tower->attack(addEnemy(spot));
    // Only the newest sound is compared, because sounds started while the level was raised would
    // come earlier in the list.
    EXPECT_EQ(takeEffects().back(), "data/geffect/jigun2.mp3");
}

// The control points lie at 0.2 and 0.65 of the way in x. In y they are the midpoint of start and
// end plus the height, and plus 0.6 of the height, where the height is the distance held between
// 400 and 800. For (100, 100) to (400, 500) the distance is 500 and the middle y is 300, so the
// points are (160, 800) and (295, 600).
TEST_F(TowerShotsTest, TheBombsArcIsRaisedByTheDistanceWithinLimits) {
    const struct {
        Point start;
        Point end;
        Point first;
        Point second;
    } arcs[] = {
        {{0, 0}, {100, 0}, {20, 400}, {65, 240}},          // 100 away: the lowest arc
        {{100, 100}, {400, 500}, {160, 800}, {295, 600}},  // 500 away
        {{100, 100}, {700, 900}, {220, 1300}, {490, 980}}, // 1000 away: the highest arc
        {{300, 300}, {300, 300}, {300, 700}, {300, 540}},  // on the spot
    };
    for (const auto& arc : arcs) {
        platform::BezierConfig config = CatapultsRangeBullet::arcTo(arc.start, arc.end);
        EXPECT_EQ(config.controlPoint1, arc.first);
        EXPECT_EQ(config.controlPoint2, arc.second);
        EXPECT_EQ(config.endPosition, arc.end);
    }
}

TEST_F(TowerShotsTest, TheBombLandsWhereItsTargetStoodAndBlastsTheGroundAround) {
    writeEnemyData(2, {.isFly = "1"});
    writeTowerData(3, {{"AttPower", "37.8"}});
    TcObject* tower = readyTower<TcObject>(kTowerSpot);
    // With the default AttTarget of 3 the blast reaches 150 points, limit included: the enemy 150
    // away is hit and the one 151 away is not.
    const Point landing(650, 300);
    EnemyEntity* target = addEnemy(landing);
    EnemyEntity* flyer = addEnemy(landing, 2);
    EnemyEntity* near = addEnemy(landing + Point(0, 150));
    EnemyEntity* outside = addEnemy(landing + Point(-151, 0));
    runWave(tower, {flyer, target, outside, near});
    takeEffects();

    tower->attack(target);
    EXPECT_TRUE(takeEffects().empty()); // no sound at firing
    platform::RefPtr<platform::Armature> bomb;
    // The last armature among the tower's children is taken; the name check that follows confirms
    // that it is the bomb. Holding a reference keeps it readable after its removal.
    for (const auto& child : tower->getChildren()) {
        if (auto* armature = dynamic_cast<platform::Armature*>(child.get())) {
            bomb = armature;
        }
    }
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->getName(), "baoza");
    EXPECT_EQ(bomb->getAnimation()->getCurrentMovementID(), "lg_d4");
    // The bomb is a child of the tower, yet its position is compared with map points, both here
    // and at the landing.
    EXPECT_EQ(bomb->getPosition(), kTowerSpot + Point(0, 60));
    EXPECT_FALSE(bomb->isVisible());

    // The walk ends at frame 30, well before the landing at frame 54, and leaves the target 151
    // points from the spot, just out of reach.
    target->runAction(platform::MoveBy::create(0.5f, Point(0, 151))); // it walks off the spot
    // The bomb exists from the moment of firing but stays hidden until the 24th frame, about 0.4 s
    // into the shot.
    stepFrames(23);
    EXPECT_FALSE(bomb->isVisible());
    stepFrames(1);
    EXPECT_TRUE(bomb->isVisible());
    stepFrames(54 - 24 - 1); // it lands 0.89 s after firing: in the 54th frame
    EXPECT_FLOAT_EQ(near->getCurrHp(), 100);
    stepFrames(1);
    EXPECT_EQ(bomb->getPosition(), landing);
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"data/geffect/bomb1.mp3"});
    EXPECT_EQ(bomb->getAnimation()->getCurrentMovementID(), "baoza1");
    EXPECT_FLOAT_EQ(near->getCurrHp(), 100 - 37); // the power truncated
    EXPECT_FLOAT_EQ(target->getCurrHp(), 100);    // no longer there
    EXPECT_FLOAT_EQ(flyer->getCurrHp(), 100);     // flyers are never blasted
    EXPECT_FLOAT_EQ(outside->getCurrHp(), 100);

    stepFrames(framesFor(0.5) + 2); // the explosion's first loop hides the bomb
    EXPECT_FALSE(bomb->isVisible());
    EXPECT_EQ(bomb->getParent(), tower);
    // The hidden bomb remains attached until about five seconds after firing. 86 frames, or 1.43
    // s, have passed by now, and 3.61 s more goes just beyond that.
    stepSeconds(5.0 - 0.89 - 0.5);
    EXPECT_EQ(bomb->getParent(), nullptr);
}

// A limit of n allows n + 1 hits: "3" hits the first four of five, and "0" still hits one. The "4"
// case also shows a wider reach than 150, since enemies 290 away are hit, while with "2" those at
// 300 stay unharmed.
TEST_F(TowerShotsTest, ABlastHitsOneMoreEnemyThanAttTargetSaysInListOrder) {
    writeEnemyData(2, {.hp = "0.5"});
    const struct {
        const char* attTarget;
        float spread; // how far from the landing spot the enemies stand
        std::vector<bool> hit;
    } cases[] = {
        {"3", 100, {true, true, true, true, false}},
        {"4", 290, {true, true, true, true, true}},
        {"0", 100, {true, false, false, false, false}},
        {"2", 300, {false, false, false, false, false}}, // radius 150
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("AttTarget ") + c.attTarget);
        // The definition is rewritten before each tower is created, so each case gets its own
        // limit.
        writeTowerData(3, {{"AttTarget", c.attTarget}});
        TcObject* tower = readyTower<TcObject>(kTowerSpot);
        const Point landing(700, 300);
        EnemyEntity* target = addEnemy(landing); // not in the wave: only marks the spot
        std::vector<EnemyEntity*> wave;
        // Placed first in the wave so that it would use up a hit if it counted; the "3" case would
        // then reach only three of the living.
        EnemyEntity* dying = addEnemy(landing, 2); // not alive any more: skipped, not counted
        dying->subCurrHp(10);
        wave.push_back(dying);
        for (int i = 0; i < 5; ++i) {
            // Even indices stand to the left and odd ones to the right at the same distance, so
            // list order and not closeness decides who is hit.
            wave.push_back(addEnemy(landing + Point(c.spread * (i % 2 ? 1.0f : -1.0f), 0)));
        }
        runWave(tower, wave);
        tower->attack(target);
        stepSeconds(1);
        for (int i = 0; i < 5; ++i) {
            // Index 0 of the wave is the dying enemy, so living enemy i is at i + 1.
            EXPECT_EQ(wave[i + 1]->getCurrHp() < 100, c.hit[i]) << "enemy " << i;
        }
        map()->removeChild(tower, true);
    }
}

// At frame 30 the bomb is already visible but not yet down, as the landing comes at frame 54. The
// target is in the wave and stands on the landing spot, so a landing would cost it hit points and
// start the bomb sound.
TEST_F(TowerShotsTest, ABombFromASoldTowerNeverLands) {
    TcObject* tower = readyTower<TcObject>(kTowerSpot);
    EnemyEntity* target = addEnemy(Point(600, 300));
    runWave(tower, {target});
    tower->attack(target);
    stepFrames(30);
    takeEffects();
    map()->removeChild(tower, true);
    stepSeconds(2);
    EXPECT_FLOAT_EQ(target->getCurrHp(), 100);
    EXPECT_TRUE(takeEffects().empty());
}

TEST_F(TowerShotsTest, TheBeamReachesItsMovingTargetInTheTowersLevelPictures) {
    TdObject* tower = readyTower<TdObject>(kTowerSpot);
    raiseTo(tower, 2);
    EnemyEntity* enemy = addEnemy(Point(520, 250));
    takeEffects();

    tower->attack(enemy);
    EXPECT_FLOAT_EQ(enemy->getCurrHp(), 60);
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"data/geffect/leiji2.mp3"});
    platform::Sprite* beam = nullptr;
    platform::Sprite* flash = nullptr;
    // Beam and flash are told apart by their pictures, which also proves that the level 2 set is
    // in use.
    for (const auto& child : tower->getChildren()) {
        auto* sprite = dynamic_cast<platform::Sprite*>(child.get());
        if (sprite && endsWith(pictureOf(sprite), "LightSpr2_1.png")) {
            beam = sprite;
        } else if (sprite && endsWith(pictureOf(sprite), "LightHit2-1.png")) {
            flash = sprite;
        }
    }
    ASSERT_NE(beam, nullptr);
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(beam->getZOrder(), 100);
    // Anchored at the middle of its right edge, the beam is fixed at the muzzle by that edge and
    // reaches the target with its left one.
    EXPECT_EQ(beam->getAnchorPoint(), Point(1, 0.5f));

    const Point muzzle = kTowerSpot + Point(0, 100);
    // The first step leaves the enemy where it is, the others move it, and after each single frame
    // the beam must have followed. At the start the aim point is (520, 286), about 165.5 points
    // from the muzzle, so the 100-point picture has to be stretched as well as turned.
    for (Point step : {Point(0, 0), Point(15, -10), Point(-40, 25)}) {
        enemy->setPosition(enemy->getPosition() + step);
        stepFrames(1);
        Point aim = enemy->EntityCenter();
        // In the 100 by 20 picture (0, 10) is the middle of the left edge and (100, 10) that of
        // the right edge. The transform takes them into the tower's child coordinates, which are
        // compared directly with map points.
        Point near = beam->nodeToParentTransform().apply(Point(0, 10)); // the beam's far end
        Point root = beam->nodeToParentTransform().apply(Point(100, 10));
        EXPECT_NEAR(near.x, aim.x, 0.01);
        EXPECT_NEAR(near.y, aim.y, 0.01);
        EXPECT_NEAR(root.x, muzzle.x, 0.01);
        EXPECT_NEAR(root.y, muzzle.y, 0.01);
        EXPECT_EQ(flash->getPosition(), aim);
    }

    platform::RefPtr<platform::Sprite> keptBeam(beam);
    // The beam lasts 0.6 s, or 36 frames. Three were used by the loop, so 32 more give frame 35
    // with the beam still attached, and two further frames pass its end.
    stepFrames(framesFor(0.6) - 4);
    EXPECT_EQ(keptBeam->getParent(), tower);
    stepFrames(2);
    EXPECT_EQ(keptBeam->getParent(), nullptr);

    raiseTo(tower, 3);
    tower->attack(enemy);
    EXPECT_EQ(takeEffects().back(), "data/geffect/leiji1.mp3"); // no third lightning sound
}

// With a time scale of zero the steps bring no game time forward, so a beam that waited for time
// to pass before turning would still point the wrong way.
TEST_F(TowerShotsTest, ABeamFiredDuringAPauseAlreadyPointsAtItsTarget) {
    TdObject* tower = readyTower<TdObject>(kTowerSpot);
    EnemyEntity* enemy = addEnemy(Point(250, 420));
    platform::Director::getInstance()->getScheduler()->setTimeScale(0);
    tower->attack(enemy);
    stepFrames(5);
    platform::Sprite* beam = nullptr;
    for (const auto& child : tower->getChildren()) {
        auto* sprite = dynamic_cast<platform::Sprite*>(child.get());
        // The beam is recognised here by its drawing order of 100, the value the previous test
        // checks.
        if (sprite && sprite->getZOrder() == 100) {
            beam = sprite;
        }
    }
    ASSERT_NE(beam, nullptr);
    // Maps the middle of the picture's left edge, the end that has to touch the enemy's aim point.
    Point end = beam->nodeToParentTransform().apply(Point(0, 10));
    EXPECT_NEAR(end.x, enemy->EntityCenter().x, 0.01);
    EXPECT_NEAR(end.y, enemy->EntityCenter().y, 0.01);
}

} // namespace
} // namespace tower_test
