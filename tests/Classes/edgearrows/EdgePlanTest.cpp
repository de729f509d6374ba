#include <gtest/gtest.h>

#include "Classes/edgearrows/EdgePlan.h"
#include "Classes/edgearrows/RoadProgress.h"
#include "platform/core/PointArray.h"

namespace {

using platform::Point;
using platform::Rect;

const Rect kView(0, 0, 960, 640);
constexpr float kInset = 20;

TEST(EdgePlanTest, AnArrowStandsWhereTheLineFromTheCentreLeavesTheViewAndPointsOut) {
    struct Case {
        const char* what;
        Point target;
        Point at;
        float degrees;
    };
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
        EXPECT_NEAR(std::remainder(arrow.degrees - c.degrees, 360.0f), 0, 0.01f) << c.what;
    }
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

TEST(RoadProgressTest, TheShareOfTheRoadUpToItsNearestPoint) {
    platform::PointArray* road = platform::PointArray::create();
    for (Point p : {Point(0, 0), Point(300, 0), Point(300, 100)}) {
        road->addPoint(p);
    }
    EXPECT_FLOAT_EQ(RoadProgress::of(Point(0, 0), road), 0);
    EXPECT_FLOAT_EQ(RoadProgress::of(Point(150, 10), road), 0.375f);
    EXPECT_FLOAT_EQ(RoadProgress::of(Point(310, 50), road), 0.875f);
    EXPECT_FLOAT_EQ(RoadProgress::of(Point(500, 500), road), 1);
    platform::PointArray* dot = platform::PointArray::create();
    dot->addPoint(Point(1, 1));
    EXPECT_EQ(RoadProgress::of(Point(1, 1), dot), 0);
    EXPECT_EQ(RoadProgress::of(Point(1, 1), nullptr), 0);
}

} // namespace
