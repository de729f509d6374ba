#include <gtest/gtest.h>

#include "Classes/ringview/FreeSpot.h"

namespace {

using platform::Point;
using platform::Rect;

const Rect kScreen(0, 0, 960, 640);
// Panels like the battle HUD's: a board at the top left, buttons at the top right and a bar at
// the bottom right.
const std::vector<Rect> kPanels = {Rect(40, 530, 300, 110), Rect(590, 565, 70, 70),
                                   Rect(865, 565, 70, 70), Rect(600, 15, 340, 100)};

TEST(FreeSpotTest, TheShortestMoveIntoTheAreaAndClearOfEveryObstacle) {
    struct Case {
        const char* name;
        Rect box;
        std::vector<Rect> obstacles;
        Point move;
    };
    const Case cases[] = {
        {"already clear", Rect(400, 200, 100, 100), kPanels, Point(0, 0)},
        {"touching is clear", Rect(340, 540, 100, 100), kPanels, Point(0, 0)},
        {"off the left edge", Rect(-30, 200, 100, 100), kPanels, Point(30, 0)},
        {"off the bottom and right", Rect(900, -20, 100, 100), {}, Point(-40, 20)},
        // Right past the board is shorter than down out of it.
        {"under the board's corner", Rect(300, 500, 100, 100), kPanels, Point(40, 0)},
        // Between the two top-right buttons there is no room for it: it goes below them.
        {"over both buttons", Rect(640, 560, 240, 60), kPanels, Point(0, -55)},
        // Above the bar is nearer than left of it.
        {"on the bar's left end", Rect(560, 60, 100, 100), kPanels, Point(0, 55)},
        // Pushed out of one panel into another: it goes round both.
        {"between the board and the edge", Rect(10, 480, 80, 100), kPanels, Point(0, -50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Point> move = FreeSpot::shortestMove({c.box}, kScreen, c.obstacles);
        ASSERT_TRUE(move);
        EXPECT_NEAR(move->x, c.move.x, 1e-3);
        EXPECT_NEAR(move->y, c.move.y, 1e-3);
    }
}

TEST(FreeSpotTest, ABigBoxFindsTheOnlyGapAndOneThatCannotFitFindsNothing) {
    // The battle ring's size: only two narrow bands of the screen take it.
    Rect ring(600, 380, 400, 436);
    std::optional<Point> move = FreeSpot::shortestMove({ring}, kScreen, kPanels);
    ASSERT_TRUE(move);
    Rect placed(ring.origin + *move, ring.size);
    EXPECT_GE(placed.getMinX(), 0);
    EXPECT_LE(placed.getMaxX(), 960);
    EXPECT_GE(placed.getMinY(), 0);
    EXPECT_LE(placed.getMaxY(), 640);
    for (const Rect& panel : kPanels) {
        EXPECT_FALSE(placed.getMaxX() > panel.getMinX() + 1e-3 &&
                     panel.getMaxX() > placed.getMinX() + 1e-3 &&
                     placed.getMaxY() > panel.getMinY() + 1e-3 &&
                     panel.getMaxY() > placed.getMinY() + 1e-3);
    }
    EXPECT_FALSE(FreeSpot::shortestMove({Rect(0, 0, 1000, 100)}, kScreen, {}));
    EXPECT_FALSE(
        FreeSpot::shortestMove({Rect(0, 0, 900, 600)}, kScreen, {Rect(400, 300, 160, 40)}));
}

TEST(FreeSpotTest, BoxesMoveTogetherAndOnlyTheyCountNotTheGapsBetweenThem) {
    // A ring's four buttons round a tile; the board's corner stands in the gap between the top
    // and the left button, so the ring fits as it is, though the box round it all would not.
    const std::vector<Rect> ring = {Rect(400, 440, 100, 100), Rect(500, 340, 100, 100),
                                    Rect(400, 240, 100, 100), Rect(300, 340, 100, 100)};
    const std::vector<Rect> corner = {Rect(0, 450, 390, 190)};
    std::optional<Point> move = FreeSpot::shortestMove(ring, kScreen, corner);
    ASSERT_TRUE(move);
    EXPECT_EQ(*move, Point(0, 0));
    // Higher, the left button goes under the corner: all four go down out of its way (60
    // points), which is shorter than right past it (90).
    std::vector<Rect> lower;
    for (const Rect& box : ring) {
        lower.emplace_back(box.origin + Point(0, 70), box.size);
    }
    move = FreeSpot::shortestMove(lower, kScreen, corner);
    ASSERT_TRUE(move);
    EXPECT_NEAR(move->x, 0, 1e-3);
    EXPECT_NEAR(move->y, -60, 1e-3);
    EXPECT_FALSE(FreeSpot::shortestMove({}, kScreen, corner));
}

} // namespace
