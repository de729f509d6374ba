/*
 * Tests the path search on small boards drawn as text. GridBoard answers the search's questions
 * about tiles and records them, so the tests can check the path found and also the order in which
 * tiles were expanded. Paths come back from the end to the start, and a search that fails returns
 * null.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Classes/map/AStar.h"
#include "Classes/map/AstarNode.h"
#include "Classes/map/IBoard.h"
#include "platform/core/AutoreleasePool.h"
#include "platform/core/Log.h"

using platform::Point;

namespace {

// A board drawn as text: '#' is passable route, anything else blocked. Records every question.
class GridBoard : public IBoard {
public:
    explicit GridBoard(std::vector<std::string> rows) : rows_(std::move(rows)) {}
    static GridBoard corridor(int length) { return GridBoard({std::string(length, '#')}); }

    // True means passable, despite the name. The question is recorded before the bounds check, so
    // tiles off the board are in the record too; they count as blocked.
    bool isWall(Point tile) override {
        asked.emplace_back(static_cast<int>(tile.x), static_cast<int>(tile.y));
        int x = static_cast<int>(tile.x);
        int y = static_cast<int>(tile.y);
        if (y < 0 || y >= static_cast<int>(rows_.size()) || x < 0 ||
            x >= static_cast<int>(rows_[y].size())) {
            return false;
        }
        return rows_[y][x] == '#';
    }

    // The tiles expanded, in order: each expansion asks below first, so that tile is one up.
    std::vector<std::pair<int, int>> expanded() const {
        std::vector<std::pair<int, int>> tiles;
        // Each expansion asks about four neighbours, hence the step of 4. The first question is
        // for the tile below, so a recorded (1, 2) stands for the expansion of (1, 1).
        for (std::size_t i = 0; i < asked.size(); i += 4) {
            tiles.emplace_back(asked[i].first, asked[i].second - 1);
        }
        return tiles;
    }

    std::vector<std::pair<int, int>> asked;

private:
    std::vector<std::string> rows_;
};

// Keeps the order of the path; a null path becomes an empty list.
std::vector<std::pair<int, int>> tilesOf(platform::Array* path) {
    std::vector<std::pair<int, int>> tiles;
    if (path) {
        path->forEach<AstarNode>([&](AstarNode* node) { tiles.emplace_back(node->x, node->y); });
    }
    return tiles;
}

class AStarTest : public ::testing::Test {
protected:
    // Releases what the searches left in the autorelease pool, so that nothing piles up from test
    // to test.
    void TearDown() override { platform::AutoreleasePool::shared().drain(); }
};

} // namespace

TEST_F(AStarTest, StartEqualToEndAnswersTheStartNodeAlone) {
    GridBoard board({"...", "...", "..."}); // not even passable
    // Neither the start nor the end is itself asked about, so a blocked tile can still be both.
    auto tiles = tilesOf(AStar::create(&board)->findPath(Point(1, 1), Point(1, 1)));
    EXPECT_EQ(tiles, (std::vector<std::pair<int, int>>{{1, 1}}));
    // Neighbours are asked below, above, right, left.
    EXPECT_EQ(board.asked, (std::vector<std::pair<int, int>>{{1, 2}, {1, 0}, {2, 1}, {0, 1}}));
}

TEST_F(AStarTest, CorridorPathRunsFromTheEndBackToTheStart) {
    GridBoard board = GridBoard::corridor(5);
    auto tiles = tilesOf(AStar::create(&board)->findPath(Point(0, 0), Point(4, 0)));
    EXPECT_EQ(tiles, (std::vector<std::pair<int, int>>{{4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0}}));
}

TEST_F(AStarTest, TiesGoToOlderEntriesThenToTheExpansionOrder) {
    GridBoard board({"###", "###", "###"});
    auto tiles = tilesOf(AStar::create(&board)->findPath(Point(0, 0), Point(2, 2)));
    // Down before right: the tile below was found first and is expanded first.
    EXPECT_EQ(tiles, (std::vector<std::pair<int, int>>{{2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 0}}));
    auto order = board.expanded();
    // The comparison below reads seven entries, so a shorter list has to stop the test here. The
    // two entries for (1, 1) come from (0, 1) and from (1, 0), which both reach it before it is
    // expanded.
    ASSERT_GE(order.size(), 7u);
    // (1,1) twice: a tile waiting twice in the open list is expanded for each entry.
    EXPECT_EQ(
        std::vector(order.begin(), order.begin() + 7),
        (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 0}, {0, 2}, {1, 1}, {1, 1}, {2, 0}}));
}

TEST_F(AStarTest, DeadEndNextToTheStartIsClosedAndTheSearchGoesOn) {
    // The dead end lies to the left: (0, 1) leads only up to (0, 0), while the end is one step to
    // the right.
    GridBoard board({"#..", "###"});
    auto tiles = tilesOf(AStar::create(&board)->findPath(Point(1, 1), Point(2, 1)));
    EXPECT_EQ(tiles, (std::vector<std::pair<int, int>>{{2, 1}, {1, 1}}));
    GridBoard longer({"#....", "#####"});
    tiles = tilesOf(AStar::create(&longer)->findPath(Point(0, 1), Point(4, 1)));
    EXPECT_EQ(tiles.size(), 5u);
}

TEST_F(AStarTest, ClosedListHoldsAtMost350Nodes) {
    // A corridor offers one way only, so its length decides how many nodes are closed: 350 tiles,
    // x from 0 to 349, just fit, and one more is too many.
    GridBoard fits = GridBoard::corridor(350);
    EXPECT_EQ(tilesOf(AStar::create(&fits)->findPath(Point(0, 0), Point(349, 0))).size(), 350u);

    platform::LogCapture capture;
    GridBoard tooLong = GridBoard::corridor(351);
    EXPECT_EQ(AStar::create(&tooLong)->findPath(Point(0, 0), Point(350, 0)), nullptr);
    EXPECT_TRUE(capture.contains("closeTable > 350"));
}

TEST_F(AStarTest, UnreachableOrFractionalEndFindsNothing) {
    GridBoard split({"##.##"});
    EXPECT_EQ(AStar::create(&split)->findPath(Point(0, 0), Point(4, 0)), nullptr);
    GridBoard open = GridBoard::corridor(5);
    // Whole steps from (0, 0) never land on x = 2.5, so the search runs out of tiles.
    EXPECT_EQ(AStar::create(&open)->findPath(Point(0, 0), Point(2.5f, 0)), nullptr);
}
