/*
 * Pins down how ArrowDirection turns the line between two points into a facing index, an angle in
 * radians and a whole-degree picture rotation. The three results use different conventions:
 * indices count clockwise from straight up, the angle runs anticlockwise from the right, and the
 * rotation is clockwise from upright. The calls share one calculator per test and pass both points
 * each time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Classes/tower/ArrowDirection.h"
#include "platform/core/RefPtr.h"

namespace {

using platform::Point;

constexpr double kPi = 3.14159265358979323846;

// The calculator is a plain node; none of this needs the director.
class ArrowDirectionTest : public ::testing::Test {
protected:
    platform::RefPtr<ArrowDirection> direction{ArrowDirection::create()};
};

// Index 1 is centred on straight up. With step 45, offset (200, 60) points about 73 degrees
// clockwise of up, inside the sector from 67.5 to 112.5, so it is 3. Equal points have no
// direction and give the last index, 8 or 4.
TEST_F(ArrowDirectionTest, FacingIndicesForBothSteps) {
    const Point from(500, 300);
    const struct {
        Point offset;
        int eight; // step 45
        int four;  // step 90
    } cases[] = {
        {{0, 100}, 1, 1},   {{100, 0}, 3, 2},    {{0, -100}, 5, 3},    {{-100, 0}, 7, 4},
        {{100, 100}, 2, 1}, {{100, -100}, 4, 2}, {{-100, -100}, 6, 3}, {{-100, 100}, 8, 4},
        {{30, 200}, 1, 1},  {{200, 60}, 3, 2},   {{-200, -30}, 7, 4},  {{0, 0}, 8, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset (" << c.offset.x << ", " << c.offset.y << ")");
        EXPECT_EQ(direction->getDegreeIndex(from, from + c.offset, 45), c.eight);
        EXPECT_EQ(direction->getDegreeIndex(from, from + c.offset, 90), c.four);
    }
}

// A direction exactly on a border belongs to the sector on its anticlockwise side. These
// offsets land exactly 22.5 degrees either side of straight up in the game's arithmetic; one
// point further out lands in the next sector. The four-facing borders are the diagonals.
TEST_F(ArrowDirectionTest, BordersBelongToTheAnticlockwiseSector) {
    const Point from(0, 0);
    EXPECT_EQ(direction->getDegreeIndex(from, Point(985, 2378), 45), 1);
    EXPECT_EQ(direction->getDegreeIndex(from, Point(986, 2378), 45), 2);
    EXPECT_EQ(direction->getDegreeIndex(from, Point(-985, 2378), 45), 8);
    EXPECT_EQ(direction->getDegreeIndex(from, Point(-984, 2378), 45), 1);

    EXPECT_EQ(direction->getDegreeIndex(from, Point(50, 50), 90), 1);
    // About 45.6 degrees clockwise of up, just over the border at 45.
    EXPECT_EQ(direction->getDegreeIndex(from, Point(50, 49), 90), 2);
    EXPECT_EQ(direction->getDegreeIndex(from, Point(-50, 50), 90), 4);
    EXPECT_EQ(direction->getDegreeIndex(from, Point(-49, 50), 90), 1);
}

// The result is in radians despite the method's name. For example, (0, 0) seen from (10, 10) is
// down and to the left, 225 degrees, so 5/4 of pi and not a negative angle.
TEST_F(ArrowDirectionTest, DegreeRunsAnticlockwiseFromTheRight) {
    const Point from(10, 10);
    EXPECT_FLOAT_EQ(direction->getDegree(from, Point(20, 10)), 0);
    EXPECT_FLOAT_EQ(direction->getDegree(from, Point(10, 20)), float(kPi / 2));
    EXPECT_FLOAT_EQ(direction->getDegree(from, Point(0, 10)), float(kPi));
    EXPECT_FLOAT_EQ(direction->getDegree(from, Point(10, 0)), float(kPi * 3 / 2));
    EXPECT_FLOAT_EQ(direction->getDegree(from, Point(0, 0)), float(kPi * 5 / 4));
    EXPECT_FLOAT_EQ(direction->getDegree(from, Point(20, 0)), float(kPi * 7 / 4));
}

TEST_F(ArrowDirectionTest, RotationTurnsAnUprightPictureClockwise) {
    const Point from(200, 200);
    // Fractions are cut towards zero: (230, 240) is 30 right and 40 up, 36.87 degrees, giving 36,
    // and its mirror image gives -36. Slanting directions to the left are negative, while straight
    // left is 270.
    const struct {
        Point to;
        int rotation;
    } cases[] = {
        {{300, 200}, 90},   {{100, 200}, 270}, {{200, 100}, 180}, {{200, 300}, 0},
        {{200, 200}, 0},    {{250, 250}, 45},  {{150, 250}, -45}, {{300, 100}, 135},
        {{100, 100}, -135}, {{230, 240}, 36},  {{170, 240}, -36},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "to (" << c.to.x << ", " << c.to.y << ")");
        EXPECT_EQ(direction->getRotation(from, c.to), c.rotation);
    }
}

} // namespace
