/*
 * Checks the health bar and the shadow that an enemy makes for itself: their place, drawing order,
 * scale and visibility. The tests set the enemy's position, hit points and flags by hand and then
 * step a frame, because the bar and the shadow read that state as frames run. One test draws into
 * an offscreen target to see the bar's real pixels, and the last two use the parts outside an
 * enemy or swap the bar's foreground.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Classes/enemy/EnemyEntity.h"
#include "Classes/enemy/HealthBarCompoment.h"
#include "Classes/enemy/ShadowCompoment.h"
#include "EnemyFixture.h"
#include "platform/armature/Armature.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/scene/Director.h"
#include "platform/scene/Sprite.h"

using platform::Point;

namespace enemy_test {
namespace {

class EnemyDecorationsTest : public EnemyTest {
protected:
    // An enemy in view at `position` that has begun walking, without a walk running.
    EnemyEntity* standing(Point position) {
        writeEnemyData(1, EnemyKind{.hp = "100"});
        EnemyEntity* enemy = addEnemy(1);
        enemy->setPosition(position);
        // No walk runs to set this flag, and without it the shadow stays hidden.
        enemy->setisBeginMove(true);
        enemy->setIsVisiable(true);
        return enemy;
    }
};

TEST_F(EnemyDecorationsTest, EnemyMakesItsBarAndShadowAsChildren) {
    writeEnemyData(1, EnemyKind{});
    EnemyEntity* enemy = addEnemy(1);
    HealthBarCompoment* bar = enemy->getHealthBar();
    ShadowCompoment* shadow = enemy->getShadow();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(enemy->getChildByTag(301), bar);
    // From back to front the children are the shadow at -1, the creature at 2 and the bar at 301.
    EXPECT_EQ(bar->getZOrder(), 301);
    EXPECT_EQ(shadow->getParent(), enemy);
    EXPECT_EQ(shadow->getZOrder(), -1);
    EXPECT_TRUE(shadow->getshadowChange());
    ASSERT_NE(bar->getspriteHP(), nullptr);
    EXPECT_EQ(bar->getspriteHP()->getParent(), bar);
    // Anchored at its corner, the foreground keeps its left end in place when its x scale shrinks
    // with the hit points.
    EXPECT_EQ(bar->getspriteHP()->getAnchorPoint(), Point(0, 0));
    EXPECT_EQ(enemy->getArmature()->getParent(), enemy);
    EXPECT_EQ(enemy->getArmature()->getZOrder(), 2);
    EXPECT_EQ(enemy->getArmature()->getAnchorPoint(), Point(0.5f, 0));
    EXPECT_EQ(enemy->getArmature()->getAnimation()->getCurrentMovementID(), "e1_xz");
    EXPECT_EQ(enemy->getEnemyContentSize(), platform::Size(kBodyWidth, kBodyHeight));
}

TEST_F(EnemyDecorationsTest, BarAndShadowStandAboveAndUnderTheCreature) {
    EnemyEntity* enemy = standing(Point(300, 200));
    stepFrames(1);
    // Although the bar and the shadow are children of the enemy, their positions read in the same
    // coordinates as the enemy's own: 200 + 80 + 7 = 287 for the bar, and 2 below the feet for the
    // shadow.
    EXPECT_EQ(enemy->getHealthBar()->getPosition(), Point(300, 287)); // 80 tall, 7 above
    EXPECT_EQ(enemy->getHealthBar()->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(enemy->getShadow()->getPosition(), Point(300, 198));
    // The shadow is stretched to the width of the body.
    EXPECT_EQ(enemy->getShadow()->getScaleX(), kBodyWidth / kShadowWidth);
    // With a body 80 tall these two points are at 236 and 244; they are different heights and not
    // interchangeable.
    EXPECT_EQ(enemy->enemyCenter(), Point(300, 200 + 0.45f * kBodyHeight));
    EXPECT_EQ(enemy->EntityCenter(), Point(300, 200 + 0.55f * kBodyHeight));
}

TEST_F(EnemyDecorationsTest, SizeIsTheCreaturesCurrentBoxNotItsRestingOne) {
    EnemyEntity* enemy = standing(Point(300, 200));
    enemy->getArmature()->getAnimation()->play("e1_sw", -1, -1, 0);
    // By now the movement has the creature at half height, so the bar comes down to 200 + 40 + 7 =
    // 247, while enemyCenter() stays at the 236 of the resting body.
    stepFrames(framesFor(1.2));
    EXPECT_EQ(enemy->getEnemyContentSize(), platform::Size(kBodyWidth, kBodyHeight / 2));
    EXPECT_EQ(enemy->getHealthBar()->getPosition(), Point(300, 200 + kBodyHeight / 2 + 7));
    EXPECT_EQ(enemy->enemyCenter(), Point(300, 200 + 0.45f * kBodyHeight)) << "aims at rest";
}

TEST_F(EnemyDecorationsTest, BarShowsTheShareOfHitPointsLeftAndHidesAtNone) {
    EnemyEntity* enemy = standing(Point(300, 200));
    platform::Sprite* foreground = enemy->getHealthBar()->getspriteHP();
    // The steps run in order on one enemy with 100 hit points. At -10 the scale is held at 0, and
    // the final 60 sets the scale to 0.6 again without bringing the bar back.
    const struct {
        float hp;
        float scale;
        bool shown;
    } steps[] = {{100, 1, true},  {50, 0.5f, true}, {25, 0.25f, true}, {0, 0, false},
                 {-10, 0, false}, {60, 0.6f, false}}; // once hidden, it stays hidden
    for (const auto& step : steps) {
        enemy->setCurrHp(step.hp);
        stepFrames(2);
        EXPECT_FLOAT_EQ(foreground->getScaleX(), step.scale) << step.hp;
        EXPECT_EQ(enemy->getHealthBar()->isVisible(), step.shown) << step.hp;
        EXPECT_EQ(foreground->isVisible(), step.shown) << step.hp;
    }
}

TEST_F(EnemyDecorationsTest, BarOfAHiddenEnemyKeepsItsScaleButFollowsIt) {
    EnemyEntity* enemy = standing(Point(300, 200));
    enemy->setCurrHp(50);
    stepFrames(1);
    enemy->setIsVisiable(false);
    enemy->setCurrHp(10);
    enemy->setPosition(Point(500, 100));
    stepFrames(1);
    // The scale is still 50 of 100, from before the enemy was hidden; the 10 set since then is not
    // shown. The position has moved on to 100 + 87.
    EXPECT_FLOAT_EQ(enemy->getHealthBar()->getspriteHP()->getScaleX(), 0.5f);
    EXPECT_EQ(enemy->getHealthBar()->getPosition(), Point(500, 187));
}

// A unit standing in front of an enemy (drawn after it, as the battle orders them by depth)
// covers the creature but never its bar; hidden, the bar draws nothing.
TEST_F(EnemyDecorationsTest, BarsAreDrawnOverEveryUnitInFront) {
    EnemyEntity* enemy = standing(Point(300, 200));
    platform::Sprite* front = platform::Sprite::create("data/imgs/enemy_body.png");
    front->setScale(3); // 120 x 240 about (300, 250): over the bar at (300, 287)
    front->setPosition(Point(300, 250));
    // Black, so any colour at the bar's place can only come from the bar.
    front->setColor(platform::Color3B{0, 0, 0});
    map()->addChild(front, enemy->getZOrder() + 1);
    std::unique_ptr<platform::OffscreenRenderer> target =
        platform::OffscreenRenderer::create(960, 640);
    ASSERT_NE(target, nullptr);
    platform::Director::getInstance()->setRenderer(target.get());
    auto barPixel = [&] {
        stepFrames(1);
        // Pixel rows count from the top and positions from the bottom, so a height of 287 is row
        // 353.
        return target->pixelAt(300, 640 - 287);
    };
    const platform::Color4B shown = barPixel();
    enemy->getHealthBar()->setVisible(false);
    const platform::Color4B hidden = barPixel();
    // The fixture's renderer goes back before the offscreen target is destroyed at the end of the
    // test, as the director was given only a plain pointer to it.
    platform::Director::getInstance()->setRenderer(&renderer());

    EXPECT_EQ(int(shown.r), 200);
    EXPECT_EQ(int(shown.g), 60);
    EXPECT_EQ(int(shown.b), 40);
    EXPECT_EQ(hidden.r + hidden.g + hidden.b, 0) << "the unit in front, black";
    // The map holds a node under this tag for its bars, which is how they come out above units
    // with a higher order than their enemy.
    EXPECT_NE(map()->getChildByTag(HealthBarCompoment::kOverlayTag), nullptr);
}

TEST_F(EnemyDecorationsTest, ShadowShowsOnceWalkingWhileTheCreatureIsVisible) {
    // All four combinations of the two flags: the shadow needs both.
    const struct {
        bool begun;
        bool visible;
        bool shadow;
    } cases[] = {
        {false, true, false}, {true, true, true}, {true, false, false}, {false, false, false}};
    for (const auto& c : cases) {
        EnemyEntity* enemy = standing(Point(300, 200));
        enemy->setisBeginMove(c.begun);
        enemy->setIsVisiable(c.visible);
        stepFrames(1);
        EXPECT_EQ(enemy->getShadow()->isVisible(), c.shadow)
            << "begun " << c.begun << " visible " << c.visible;
        enemy->removeFromParent();
    }
}

TEST_F(EnemyDecorationsTest, ShadowHiddenByHandReturnsOnItsNextFrame) {
    EnemyEntity* enemy = standing(Point(300, 200));
    stepFrames(1);
    // This lasts only until the next frame, when the shadow sets its visibility from the enemy
    // again. To keep it hidden, the enemy's own flags have to change.
    enemy->shadowVisible(false);
    EXPECT_FALSE(enemy->getShadow()->isVisible());
    stepFrames(1);
    EXPECT_TRUE(enemy->getShadow()->isVisible());
}

TEST_F(EnemyDecorationsTest, DecorationsOutsideAnEnemyReportIt) {
    HealthBarCompoment* bar = HealthBarCompoment::create("data/imgs/HPdown.png");
    ShadowCompoment* shadow = ShadowCompoment::create("data/imgs/shadow.png");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(shadow, nullptr);
    // On their own both parts start hidden, and the bar has no foreground yet.
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(shadow->isVisible());
    EXPECT_FALSE(shadow->getshadowChange());
    EXPECT_EQ(bar->getspriteHP(), nullptr);
    map()->addChild(bar);
    map()->addChild(shadow);
    // One frame under a parent that is no enemy makes each part log its assertion once, and the
    // test runs on past it.
    stepFrames(1);
    EXPECT_EQ(capturedLog().assertions(),
              (std::vector<std::string>{"EnemyEntity not NULL", "EnemyEntity not NULL"}));
    EXPECT_EQ(HealthBarCompoment::create("data/imgs/missing.png"), nullptr);
    EXPECT_EQ(ShadowCompoment::create("data/imgs/missing.png"), nullptr);
}

TEST_F(EnemyDecorationsTest, ReplacingTheForegroundTakesTheOldOneOff) {
    writeEnemyData(1, EnemyKind{});
    HealthBarCompoment* bar = addEnemy(1)->getHealthBar();
    platform::Sprite* old = bar->getspriteHP();
    // Setting the sprite it already has must not take that sprite off the bar.
    bar->setspriteHP(old);
    EXPECT_EQ(old->getParent(), bar);
    platform::Sprite* fresh = platform::Sprite::create("data/imgs/heath.png");
    fresh->setPosition(Point(9, 9));
    bar->setspriteHP(fresh);
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(fresh->getParent(), bar);
    // The bar puts its foreground at its own corner, whatever position the sprite had before.
    EXPECT_EQ(fresh->getPosition(), Point(0, 0));
    EXPECT_EQ(fresh->getAnchorPoint(), Point(0, 0));
    EXPECT_EQ(bar->getChildrenCount(), 1u);
}

} // namespace
} // namespace enemy_test
