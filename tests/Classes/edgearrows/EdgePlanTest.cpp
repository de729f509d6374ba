/*
 * Checks the arithmetic behind the edge arrows with plain points and no battle. One half places
 * arrows: a target out of view becomes a spot on the inset edge and an angle, and a list of
 * targets is merged, ordered and marked strong by how far along each one is. The other half works
 * out that share, from 0 to 1, out of a road, the index of the next road point and a position.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "Classes/battlemodel/EnemyWalk.h"
#include "Classes/edgearrows/EdgePlan.h"
#include "Classes/edgearrows/RoadProgress.h"
#include "platform/core/PointArray.h"

namespace {

using platform::Point;
using platform::Rect;

const Rect kView(0, 0, 960, 640);
// Arrows stand on the view drawn in by this much, so their x runs from 20 to 940 and their y from
// 20 to 620.
constexpr float kInset = 20;

TEST(EdgePlanTest, AnArrowStandsWhereTheLineFromTheCentreLeavesTheViewAndPointsOut) {
    struct Case {
        const char* what;
        Point target;
        Point at;
        float degrees;
    };
    // Angles are negated, so above is -90. For the last row the target is (600, 900) from the
    // centre (480, 320) and the inset top edge is 300 up: a third of the way, which gives x = 480
    // + 200 = 680.
    const Case cases[] = {
        {"left", Point(-300, 320), Point(20, 320), -180},
        {"right", Point(1500, 320), Point(940, 320), 0},
        {"above", Point(480, 1000), Point(480, 620), -90},
        {"below", Point(480, -50), Point(480, 20), 90},
        // Up and to the right: the top edge is met first, a third of the way along.
        {"up and right", Point(1080, 1220), Point(680, 620), -56.31f},
    };
    for (const Case& c : cases) {
        EdgePlan::Arrow arrow;
        ASSERT_TRUE(EdgePlan::arrowTowards(kView, kInset, c.target, arrow)) << c.what;
        EXPECT_NEAR(arrow.at.x, c.at.x, 0.01f) << c.what;
        EXPECT_NEAR(arrow.at.y, c.at.y, 0.01f) << c.what;
        // Angles are compared modulo a full turn, since -180 and 180 point the same way.
        EXPECT_NEAR(std::remainder(arrow.degrees - c.degrees, 360.0f), 0, 0.01f) << c.what;
    }
    // (5, 5) is outside the inset rectangle but inside the view, and the view decides: no arrow.
    EdgePlan::Arrow none;
    EXPECT_FALSE(EdgePlan::arrowTowards(kView, kInset, Point(5, 5), none)) << "in view";
}

TEST(EdgePlanTest, OnlyEnemiesOutOfViewGetArrowsOnePerGroupAndTheLastThirdIsStrong) {
    const std::vector<EdgePlan::Target> targets = {
        {Point(400, 300), 0.9f},   // in view: none
        {Point(-200, 320), 0.2f},  // left
        {Point(-210, 330), 0.7f},  // beside it, further along: it stands for both, strong
        {Point(480, 900), 0.5f},   // above, not near the end
        {Point(1200, 100), 0.66f}, // just short of the last third
    };
    const std::vector<EdgePlan::Arrow> arrows = EdgePlan::plan(kView, kInset, targets);
    // Five targets give three arrows: one is in view and the two on the left share one.
    ASSERT_EQ(arrows.size(), 3u);
    // Furthest along first.
    EXPECT_NEAR(arrows[0].at.x, kInset, 0.01f);
    EXPECT_TRUE(arrows[0].strong);
    EXPECT_FALSE(arrows[1].strong); // 0.66
    EXPECT_NEAR(arrows[1].at.x, 960 - kInset, 0.01f);
    EXPECT_FALSE(arrows[2].strong);
    EXPECT_NEAR(arrows[2].at.y, 640 - kInset, 0.01f);
    EXPECT_TRUE(EdgePlan::plan(kView, kInset, {{Point(10, 10), 1}}).empty());
}

platform::PointArray* roadThrough(std::initializer_list<Point> points) {
    platform::PointArray* road = platform::PointArray::create();
    for (Point p : points) {
        road->addPoint(p);
    }
    return road;
}

TEST(RoadProgressTest, TheShareIsTheRoadUpToTheLegAndTheLegUpToTheEnemy) {
    // 300 along, then 100 up: 400 in all.
    const RoadProgress progress(roadThrough({Point(0, 0), Point(300, 0), Point(300, 100)}));
    struct Case {
        const char* what;
        std::size_t next;
        Point at;
        float share;
    };
    // The next point's index picks the leg, and the position is projected onto it. (150, 10) falls
    // on 150 of 400, or 0.375; (400, 0) is held at 300, or 0.75; (300, 50) is 300 + 50, or 0.875.
    const Case cases[] = {
        {"on the way to the start", 0, Point(-300, 0), 0},
        {"at the start", 1, Point(0, 0), 0},
        {"half along the first leg", 1, Point(150, 0), 0.375f},
        {"beside the road, by its nearest point on the leg", 1, Point(150, 10), 0.375f},
        {"past the leg's end, held at it", 1, Point(400, 0), 0.75f},
        {"up the second leg", 2, Point(300, 50), 0.875f},
        {"at the end", 2, Point(300, 100), 1},
        {"a leg past the end counts as the last", 7, Point(300, 100), 1},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(progress.share(c.next, c.at), c.share) << c.what;
    }
    // None of these roads has any length to take a share of, so the answer is 0.
    for (const RoadProgress& none :
         {RoadProgress(nullptr), RoadProgress(roadThrough({Point(1, 1)})),
          RoadProgress(roadThrough({Point(1, 1), Point(1, 1)}))}) {
        EXPECT_EQ(none.share(1, Point(1, 1)), 0);
    }
}

// Legs of different lengths take the same time: the share follows the length walked, not the
// time, read from the walk as the battle steps it.
TEST(RoadProgressTest, FollowsAnEnemysWalk) {
    const Point points[] = {Point(0, 0), Point(300, 0), Point(300, 100)};
    const RoadProgress progress(roadThrough({points[0], points[1], points[2]}));
    std::vector<RoadPoint> road;
    for (Point p : points) {
        road.push_back({p.x, p.y});
    }
    // One second a leg, the first from beyond the start.
    EnemyWalk walk(road, {-300, 0}, 1, 0);
    struct Moment {
        int frames;
        float share;
    };
    int stepped = 0;
    // Frames are totals since the start, at 60 a second: 30 is still before the road, 90 is
    // halfway along the long leg, 150 halfway up the short one, and 200 is past the end at 180.
    for (Moment m : {Moment{30, 0}, Moment{90, 0.375f}, Moment{150, 0.875f}, Moment{200, 1}}) {
        for (; stepped < m.frames; ++stepped) {
            walk.step(1.0f / 60);
        }
        const RoadPoint at = walk.position();
        EXPECT_NEAR(progress.share(walk.nextPoint(), Point(at.x, at.y)), m.share, 1e-3f)
            << "after " << m.frames << " frames";
    }
}

} // namespace
