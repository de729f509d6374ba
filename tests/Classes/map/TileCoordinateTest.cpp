/*
 * Checks the limits on tile coordinates in two places: where they are read from text, and where
 * the path search receives them as points. Values beyond the range are refused with a log line, so
 * that they are never treated as tiles.
 */
#include <gtest/gtest.h>

#include <optional>

#include "Classes/map/AStar.h"
#include "Classes/map/IBoard.h"
#include "Classes/map/TileCoordinate.h"
#include "platform/core/AutoreleasePool.h"
#include "platform/core/Log.h"
#include "platform/core/String.h"

using platform::Point;

namespace {

TEST(TileCoordinate, ValuesThatCannotBeATileAreRefusedWithOneLogLine) {
    struct Case {
        const char* text;
        std::optional<Point> expected;
    };
    // The limit is 4194304 either way, itself included, so 4194305 is the first whole number
    // refused. Negative and fractional values pass, and text that is no point reads as (0, 0)
    // without a log line.
    for (const Case& c : {
             Case{"{0,6}", Point(0, 6)},
             Case{"{12.5,-1}", Point(12.5f, -1)},
             Case{"not a point", Point(0, 0)},
             Case{"{4194304,-4194304}", Point(4194304, -4194304)},
             Case{"{3,-1e39}", std::nullopt},
             Case{"{3e10,0}", std::nullopt},
             Case{"{0,4194305}", std::nullopt},
         }) {
        platform::LogCapture capture;
        std::optional<Point> tile =
            TileCoordinate::read(platform::String::create(c.text), "MapStartPos");
        EXPECT_EQ(tile, c.expected) << c.text;
        if (c.expected) {
            EXPECT_TRUE(capture.lines().empty()) << c.text;
        } else {
            ASSERT_EQ(capture.lines().size(), 1u) << c.text;
            EXPECT_TRUE(capture.contains(std::string("\"MapStartPos\" ") + c.text)) << c.text;
        }
    }
    // An absent value reads as the origin; it is not a refusal.
    EXPECT_EQ(TileCoordinate::read(nullptr, "MapEndPos"), Point(0, 0));
}

// Every tile passable: only the search's own limits stop it.
struct OpenBoard : IBoard {
    bool isWall(Point) override { return true; }
};

TEST(TileCoordinate, ThePathSearchRefusesEndsThatAreNoTiles) {
    OpenBoard board;
    platform::LogCapture capture;
    EXPECT_EQ(AStar::create(&board)->findPath(Point(3, 0), Point(3e10f, 0)), nullptr);
    EXPECT_EQ(AStar::create(&board)->findPath(Point(-1e30f, 0), Point(0, 0)), nullptr);
    // One line for each refused search, whether the start or the end is out of range.
    EXPECT_EQ(capture.lines().size(), 2u);
    // The same board yields a path for near ends, so the refusals above were due to the points
    // alone.
    ASSERT_NE(AStar::create(&board)->findPath(Point(3, 0), Point(5, 0)), nullptr);
    platform::AutoreleasePool::shared().drain();
}

} // namespace
