/*
 * Checks EnemyWalk, which takes an enemy along a road of points after a delay and reports the
 * stages passed in each step. The main test steps it side by side with a chain of platform actions
 * given the same road, times and speeds, and demands identical positions on every frame. Two small
 * tests with round numbers cover the stages, the facing and an empty road.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include "Classes/battlemodel/EnemyWalk.h"
#include "platform/action/DelayTime.h"
#include "platform/action/InstantActions.h"
#include "platform/action/MoveActions.h"
#include "platform/action/Sequence.h"
#include "platform/action/Spawn.h"
#include "platform/action/Speed.h"
#include "platform/core/RefPtr.h"
#include "platform/scene/Node.h"

namespace {

using platform::Point;

// Stricter than ==, which would accept 0.0 and -0.0 as equal.
bool sameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// The chain of timed moves that walked an enemy before its walk was model state, with the
// stages it passed written down, against which the model's walk must agree to the last bit.
struct TimedMoves {
    TimedMoves(const std::vector<Point>& road, Point from, float legSeconds, float delay)
        : node(platform::Node::create()) {
        node->setPosition(from);
        std::vector<platform::FiniteTimeAction*> steps{
            platform::Hide::create(), platform::DelayTime::create(delay), platform::Show::create(),
            platform::CallFunc::create([this] { begun = true; })};
        for (const Point& point : road) {
            // A spawn lasts as long as its longest part, so the empty callback adds no time to the
            // leg.
            steps.push_back(platform::Spawn::create(
                {platform::CallFunc::create([] {}), platform::MoveTo::create(legSeconds, point)}));
        }
        steps.push_back(platform::CallFunc::create([this] { arrived = true; }));
        walk = platform::Speed::create(platform::Sequence::create(steps), 1.0f);
        walk->startWithTarget(node.get());
    }
    ~TimedMoves() { walk->stop(); }
    // The callbacks hold the address of this object. A copy would have flags that its shared walk
    // never sets.
    TimedMoves(const TimedMoves&) = delete;
    TimedMoves& operator=(const TimedMoves&) = delete;

    platform::RefPtr<platform::Node> node;
    platform::RefPtr<platform::Speed> walk;
    bool begun = false;
    bool arrived = false;
};

// Random roads (vertical legs among them), leg times (0 among them), delays and game speeds
// changing mid-walk (0, 1 and 2), stepped at the battle's fixed frame.
TEST(EnemyWalkTest, StepsExactlyAsTheChainOfTimedMovesDid) {
    // The fixed seed makes a failing run come back with the same numbers on the next try.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-200, 900);
    std::uniform_real_distribution<float> legTime(0.0f, 12.0f);
    std::uniform_real_distribution<float> delayTime(0.0f, 6.0f);
    const float dt = static_cast<float>(1.0 / 60.0);
    for (int run = 0; run < 400; ++run) {
        SCOPED_TRACE(run);
        std::vector<Point> points;
        std::vector<RoadPoint> road;
        const int count = 1 + static_cast<int>(random() % 9);
        for (int i = 0; i < count; ++i) {
            Point point(coordinate(random), coordinate(random));
            // About one point in five takes over the x of the point before it, which makes the leg
            // between them vertical.
            if (!points.empty() && random() % 5 == 0) {
                point.x = points.back().x;
            }
            points.push_back(point);
            road.push_back({point.x, point.y});
        }
        const float legSeconds = random() % 10 == 0 ? 0.0f : legTime(random);
        const float delay = random() % 6 == 0 ? 0.0f : delayTime(random);
        const Point from(-10.5f, 33.25f);
        TimedMoves moves(points, from, legSeconds, delay);
        EnemyWalk walk(road, {from.x, from.y}, legSeconds, delay);
        bool begun = false;
        bool arrived = false;
        // The longest road takes 9 x 12 + 6 = 114 seconds, or about 6840 frames at normal speed.
        // The limit leaves ample room for slow stretches and still ends a walk that never arrives,
        // which the check after the loop then reports.
        for (int frame = 0; frame < 40000 && !moves.arrived; ++frame) {
            // Both walks must get the same factor before the same step, or their positions part at
            // once. A third of the changes give 2; of the rest, about one in seven gives 0 and the
            // others 1.
            if (frame % 97 == 0) {
                const float factor = random() % 3 == 0 ? 2.0f : (random() % 7 == 0 ? 0.0f : 1.0f);
                moves.walk->setSpeed(factor);
                walk.setSpeedFactor(factor);
            }
            moves.walk->step(dt);
            const EnemyWalk::Step step = walk.step(dt);
            // A step reports a stage only when it passes it, while the flags of the action chain
            // stay set. The reports are therefore gathered before the two are compared.
            begun = begun || step.begun;
            arrived = arrived || step.arrived;
            const Point at = moves.node->getPosition();
            ASSERT_TRUE(sameBits(at.x, walk.position().x) && sameBits(at.y, walk.position().y))
                << "frame " << frame;
            ASSERT_EQ(begun, moves.begun) << "frame " << frame;
            ASSERT_EQ(arrived, moves.arrived) << "frame " << frame;
            ASSERT_EQ(walk.isOver(), moves.walk->isDone()) << "frame " << frame;
        }
        EXPECT_TRUE(arrived);
    }
}

// The stages come in their order; each leg faces its way, a vertical one keeps the facing.
TEST(EnemyWalkTest, PassesItsStagesInOrderAndFacesEachLegsWay) {
    EnemyWalk walk({{10, 0}, {10, 50}, {0, 50}}, {20, 0}, 1.0f, 0.5f);
    EnemyWalk::Step first = walk.step(0.25f);
    EXPECT_TRUE(first.hidden);
    EXPECT_FALSE(first.shown);
    // Now 0.75 seconds have passed, 0.5 of them the delay. The remaining 0.25 is a quarter of the
    // first leg from x 20 to 10, hence 17.5: time left over from the delay is carried into the
    // leg.
    EnemyWalk::Step start = walk.step(0.5f);
    EXPECT_TRUE(start.shown && start.begun);
    EXPECT_EQ(start.facing, EnemyWalk::kFacingLeft);
    EXPECT_FLOAT_EQ(walk.position().x, 17.5f);
    EXPECT_EQ(walk.nextPoint(), 0u);
    EXPECT_EQ(walk.step(1.0f).facing, EnemyWalk::kFacingLeft); // the vertical leg
    EXPECT_EQ(walk.nextPoint(), 1u);
    walk.setSpeedFactor(0);
    EXPECT_EQ(walk.step(5.0f).facing, EnemyWalk::kNoFacing); // a stopped game stands still
    walk.setSpeedFactor(2);
    // At factor 2 this second counts as two, so the walk goes from 1.75 to 3.75 seconds. That is
    // past its end at 0.5 + 3 x 1.0 = 3.5, and the position stops exactly on the last point.
    EnemyWalk::Step end = walk.step(1.0f);
    EXPECT_TRUE(end.arrived);
    EXPECT_TRUE(walk.isOver());
    EXPECT_EQ(walk.position().x, 0.0f);
    EXPECT_EQ(walk.position().y, 50.0f);
    EXPECT_FALSE(walk.step(1.0f).arrived); // arrives once
}

// With no points the walk stays where it began and reports no stage. It does not count as over
// either, so code that waits for isOver or arrived would wait for ever.
TEST(EnemyWalkTest, AnEmptyRoadHasNothingToDo) {
    EnemyWalk walk({}, {3, 4}, 1.0f, 0.0f);
    EnemyWalk::Step step = walk.step(1.0f);
    EXPECT_FALSE(step.hidden || step.begun || step.arrived);
    EXPECT_FALSE(walk.isOver());
    EXPECT_EQ(walk.position().x, 3.0f);
}

} // namespace
