#include <gtest/gtest.h>

#include <cmath>

#include "Classes/battle/GameBLL.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/battle/GameUILayer.h"
#include "Classes/battle/PlacementFixture.h"
#include "Classes/battlemodel/BattleModel.h"
#include "Classes/edgearrows/EdgeArrows.h"
#include "Classes/enemy/EnemyEntity.h"
#include "Classes/enemy/EnemyRoster.h"
#include "Classes/ui/KoFlash.h"
#include "Classes/ui/KoUIController.h"
#include "platform/core/Array.h"
#include "platform/map/TMXTiledMap.h"
#include "platform/scene/MenuItem.h"
#include "platform/scene/Sprite.h"

namespace edgearrows_test {
namespace {

using battle_test::ContentPlacementTest;
using platform::Point;
using platform::Rect;

const Rect kScreen(0, 0, 960, 640);

// A real battle, level 2 on normal: its first wave walking, the view moved about the map.
class EdgeArrowsTest : public ContentPlacementTest {
protected:
    EdgeArrows* arrows() const {
        for (const auto& child : hud()->getChildren()) {
            if (auto* found = dynamic_cast<EdgeArrows*>(child.get())) {
                return found;
            }
        }
        return nullptr;
    }
    std::vector<Point> enemiesOnScreen() const {
        std::vector<Point> points;
        for (const auto& enemy : game()->getEnemyRoster()->enemies()) {
            if (enemy->getisBeginMove() && enemy->getIsCollision()) {
                points.push_back(map()->convertToWorldSpace(enemy->getPosition()));
            }
        }
        return points;
    }
    // The arrow points at some enemy out of view: along the line from the screen's centre.
    bool pointsAtAnEnemy(const platform::Sprite* arrow) const {
        const Point centre(480, 320);
        const float radians = -arrow->getRotation() * 3.14159265f / 180;
        const Point direction(std::cos(radians), std::sin(radians));
        for (Point enemy : enemiesOnScreen()) {
            if (kScreen.containsPoint(enemy)) {
                continue;
            }
            const Point toward = enemy - centre;
            const float cosine =
                (toward.x * direction.x + toward.y * direction.y) / toward.length();
            if (cosine > 0.999f) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(EdgeArrowsTest, EnemiesOutOfViewGetArrowsThatPointAtThemAndFollowTheView) {
    ASSERT_NE(startBattle(2, 2), nullptr);
    ASSERT_NE(arrows(), nullptr);
    tapNode(hud()->getStartButton());
    stepSeconds(6); // the first of the wave on the road
    ASSERT_FALSE(enemiesOnScreen().empty());

    // Every view at a corner of the map: some enemies in view, some out of it.
    int pointed = 0;
    const float far = -100000;
    for (Point corner : {Point(0, 0), Point(far, 0), Point(0, far), Point(far, far)}) {
        hud()->getNodeControl()->mapMoveTo(corner);
        stepFrames(1);
        int outOfView = 0;
        for (Point enemy : enemiesOnScreen()) {
            outOfView += kScreen.containsPoint(enemy) ? 0 : 1;
        }
        const auto shown = arrows()->arrowsShown();
        EXPECT_EQ(shown.empty(), outOfView == 0);
        EXPECT_LE(shown.size(), static_cast<std::size_t>(outOfView));
        for (const platform::Sprite* arrow : shown) {
            EXPECT_TRUE(kScreen.containsPoint(arrow->getPosition()));
            EXPECT_TRUE(pointsAtAnEnemy(arrow))
                << "at " << arrow->getPosition().x << "," << arrow->getPosition().y;
            ++pointed;
        }
    }
    EXPECT_GT(pointed, 0) << "some view leaves enemies out";
}

// Enemies leave the roster between frames (one, two side by side, more than the arrows look
// past), and an entry that is no enemy ends it: the arrows point at those still on it.
TEST_F(EdgeArrowsTest, ArrowsFollowTheRosterAsEnemiesLeaveIt) {
    ASSERT_NE(startBattle(2, 2), nullptr);
    tapNode(hud()->getStartButton());
    stepSeconds(10);
    // The corner view that leaves the most enemies out.
    const float far = -100000;
    Point best;
    std::size_t most = 0;
    for (Point corner : {Point(0, 0), Point(far, 0), Point(0, far), Point(far, far)}) {
        hud()->getNodeControl()->mapMoveTo(corner);
        std::size_t out = 0;
        for (Point enemy : enemiesOnScreen()) {
            out += kScreen.containsPoint(enemy) ? 0 : 1;
        }
        if (out > most) {
            most = out;
            best = corner;
        }
    }
    ASSERT_GE(most, 6u) << "enough enemies out of view";
    hud()->getNodeControl()->mapMoveTo(best);
    // Standing still, so that the arrows, planned before the walks step, see them where the
    // checks below do.
    for (const auto& enemy : game()->getEnemyRoster()->enemies()) {
        enemy->setSpeed(0);
    }
    stepFrames(1);
    platform::Array* list = game()->getEnemyRoster()->list();
    auto shownRight = [&](const char* what) {
        SCOPED_TRACE(what);
        std::size_t outOfView = 0;
        for (Point enemy : enemiesOnScreen()) {
            outOfView += kScreen.containsPoint(enemy) ? 0 : 1;
        }
        const auto shown = arrows()->arrowsShown();
        EXPECT_EQ(shown.empty(), outOfView == 0);
        EXPECT_LE(shown.size(), outOfView);
        for (const platform::Sprite* arrow : shown) {
            EXPECT_TRUE(pointsAtAnEnemy(arrow));
        }
    };
    // Held, so that those taken off the roster still walk the map where the arrows could see
    // them.
    std::vector<platform::RefPtr<platform::Ref>> left;
    auto leave = [&](std::size_t index, std::size_t count) {
        for (std::size_t i = 0; i < count && index < list->count(); ++i) {
            left.emplace_back(list->objectAtIndex(index));
            list->removeObjectAtIndex(index);
        }
    };
    leave(0, 1);
    stepFrames(1);
    shownRight("the first left");
    leave(1, 2);
    leave(3, 1);
    stepFrames(1);
    shownRight("two side by side and one more");
    leave(0, 4);
    stepFrames(1);
    shownRight("four side by side");
    ASSERT_GE(list->count(), 2u);
    platform::RefPtr<platform::Node> notAnEnemy(platform::Node::create());
    list->insertObject(notAnEnemy.get(), 1);
    stepFrames(1);
    shownRight("the roster ends at its second entry");
    EXPECT_LE(arrows()->arrowsShown().size(), 1u);
    list->removeObjectAtIndex(1);
    stepFrames(1);
    shownRight("and goes on again");
}

TEST_F(EdgeArrowsTest, ALifeLostOffScreenFlashesTheArrowTowardsTheEnd) {
    ASSERT_NE(startBattle(2, 2), nullptr);
    const Point end = map()->getChildByTag(GameLayer::kEndIconTag)->getPosition();
    // The end in view: the map's own red flash says it, no arrow.
    hud()->getNodeControl()->screenTo(end);
    stepFrames(1);
    ASSERT_TRUE(kScreen.containsPoint(map()->convertToWorldSpace(end)));
    game()->model().loseLife();
    stepFrames(1);
    EXPECT_FALSE(arrows()->endArrow()->isVisible());

    // The end out of view: the arrow towards it flashes, then goes.
    const float far = -100000;
    for (Point corner : {Point(0, 0), Point(far, 0), Point(0, far), Point(far, far)}) {
        hud()->getNodeControl()->mapMoveTo(corner);
        if (!kScreen.containsPoint(map()->convertToWorldSpace(end))) {
            break;
        }
    }
    const Point endOnScreen = map()->convertToWorldSpace(end);
    ASSERT_FALSE(kScreen.containsPoint(endOnScreen));
    game()->model().loseLife();
    bool seen = false;
    for (int frame = 0; frame < 30; ++frame) {
        stepFrames(1);
        seen = seen || arrows()->endArrow()->isVisible();
    }
    EXPECT_TRUE(seen);
    const platform::Sprite* flash = arrows()->endArrow();
    const Point toward = endOnScreen - Point(480, 320);
    EXPECT_NEAR(flash->getRotation(), -std::atan2(toward.y, toward.x) * 180 / 3.14159265f, 0.1f);
    EXPECT_GT(flash->getScale(), 1.0f) << "marked strong";
    stepSeconds(KoFlash::kSeconds);
    EXPECT_FALSE(arrows()->endArrow()->isVisible());
}

} // namespace
} // namespace edgearrows_test
