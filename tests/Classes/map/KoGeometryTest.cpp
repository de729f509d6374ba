/*
 * Checks the plain geometry and random helpers with hand-worked numbers: angles, distances, flight
 * times and integer draws. The functions keep no state the tests must set up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "Classes/map/KoGeometry.h"
#include "Classes/map/KoTools.h"

using platform::Point;

TEST(KoAngle, PointsTheWayFromSecondToFirstAnticlockwise) {
    struct Case {
        Point a;
        float expected;
    };
    const Point origin(0, 0);
    // Angles run from 0 up to a full turn and are never negative: straight down is 4.712389, three
    // quarters of a turn, not minus a quarter.
    for (Case c : {Case{{10, 0}, 0.0f},
                   {{0, 10}, 1.5707964f},
                   {{-10, 0}, 3.1415927f},
                   {{0, -10}, 4.712389f},
                   {{-10, -10}, 3.9269908f},
                   {{10, -10}, 5.497787f},
                   {{10, 10}, 0.7853982f},
                   {{-10, 10}, 2.3561945f}}) {
        EXPECT_FLOAT_EQ(KoAngle(c.a, origin), c.expected) << c.a.x << "," << c.a.y;
    }
    EXPECT_NEAR(KoAngleDegree(Point(-10, -10), origin), 225.0f, 1e-4);
}

TEST(KoAngle, EqualPointsHaveNoDirection) {
    // The result is NaN, which spreads through later sums, so callers have to rule out equal
    // points first.
    EXPECT_TRUE(std::isnan(KoAngle(Point(3, 4), Point(3, 4))));
}

TEST(KoDistance, LengthAndRate) {
    EXPECT_FLOAT_EQ(KoDistance(Point(300, 400), Point(0, 0)), 500.0f);
    EXPECT_FLOAT_EQ(KoDistanceRate(Point(300, 400), Point(0, 0), 2), 250.0f);
}

TEST(KoMoveDurationWithSpeed, StraightFlightTimes) {
    // The distance is 500, and 500 / 750 = 0.6667. A speed of zero or less gives 1000000 instead
    // of a division, but with no distance to cover the answer is 0 whatever the speed.
    EXPECT_NEAR(KoMoveDurationWithSpeed(Point(0, 0), Point(300, 400), 750), 0.6667f, 1e-4);
    EXPECT_EQ(KoMoveDurationWithSpeed(Point(0, 0), Point(300, 400), 0), 1000000.0f);
    EXPECT_EQ(KoMoveDurationWithSpeed(Point(0, 0), Point(300, 400), -5), 1000000.0f);
    EXPECT_EQ(KoMoveDurationWithSpeed(Point(7, 7), Point(7, 7), 0), 0.0f);
    EXPECT_EQ(KoMoveDurationWithSpeed(Point(7, 7), Point(7, 7), 750), 0.0f);
}

TEST(KoTools, GetRandStaysBelowTheUpperBound) {
    for (int i = 0; i < 50; ++i) {
        // The upper bound is excluded, so 1 is the only value left.
        EXPECT_EQ(KoTools::getRand(1, 2), 1);
    }
    std::set<int> seen;
    // With four possible values, 400 draws make missing one of them practically impossible.
    for (int i = 0; i < 400; ++i) {
        int value = KoTools::getRand(1, 5);
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 4);
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
}
