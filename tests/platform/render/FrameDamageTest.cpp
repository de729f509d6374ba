// Which tiles a frame changed, and the boxes that cover them.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/render/FrameDamage.h"

using namespace platform;

namespace platform {
// googletest finds this printer by argument-dependent lookup, so it has to stand in the namespace
// that holds FrameDamage and not in the unnamed one below.
void PrintTo(const FrameDamage::Box& box, std::ostream* out) {
    *out << box.w << "x" << box.h << " at " << box.x << "," << box.y;
}
} // namespace platform

namespace {

using Box = FrameDamage::Box;
// The plain numbers in the cases fit a side of 32: x = 36 lies in tile 1, x = 70 in tile 2 and y =
// 250 in tile 7.
constexpr int kTile = FrameDamage::kTileSide;

// One thing drawn: where it lies (x, y, width, height) and a number standing for how it looks. The
// same box with another digest counts as a change.
struct Mark {
    Box box;
    std::uint64_t digest;
};

// Draws the frames of marks in turn; answers the last frame's boxes.
std::optional<std::vector<Box>> afterFrames(FrameDamage& damage, int width, int height,
                                            const std::vector<std::vector<Mark>>& frames) {
    // No value means that the whole frame must be drawn; an empty list means that nothing changed.
    // The tracker belongs to the caller, so its last frame is still there to compare with on the
    // next call.
    std::optional<std::vector<Box>> boxes;
    for (const std::vector<Mark>& marks : frames) {
        damage.begin(width, height);
        for (const Mark& mark : marks) {
            damage.add(mark.box, mark.digest);
        }
        boxes = damage.finish();
    }
    return boxes;
}

bool covers(const std::vector<Box>& boxes, int x, int y) {
    for (const Box& box : boxes) {
        // The far edges are exclusive: a box at 0 that is 32 wide covers x 0 to 31.
        if (x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h) {
            return true;
        }
    }
    return false;
}

const Mark kBackdrop{{0, 0, 10 * kTile, 8 * kTile}, 1};

} // namespace

TEST(FrameDamageTest, AFrameDrawsAgainOnlyTheTilesWhoseDrawingChanged) {
    struct Case {
        const char* name;
        std::vector<Mark> before, after;
        std::vector<Box> expected;
    };
    // "A sprite gone" spans x 100 to 139 and y 100 to 119, hence columns 3 and 4 of row 3. The box
    // past the drawable is cut to x 0 to 29 and y 250 to 255, which leaves one tile.
    const std::vector<Case> cases = {
        {"the same frame again",
         {kBackdrop, {{40, 40, 10, 10}, 2}},
         {kBackdrop, {{40, 40, 10, 10}, 2}},
         {}},
        {"a sprite moved within its tile",
         {kBackdrop, {{36, 36, 10, 10}, 2}},
         {kBackdrop, {{40, 40, 10, 10}, 3}},
         {{kTile, kTile, kTile, kTile}}},
        {"a sprite moved to the next tile",
         {kBackdrop, {{36, 36, 10, 10}, 2}},
         {kBackdrop, {{70, 36, 10, 10}, 3}},
         {{kTile, kTile, 2 * kTile, kTile}}},
        {"two things swapped their order",
         {kBackdrop, {{0, 0, 8, 8}, 2}, {{0, 0, 8, 8}, 3}},
         {kBackdrop, {{0, 0, 8, 8}, 3}, {{0, 0, 8, 8}, 2}},
         {{0, 0, kTile, kTile}}},
        {"a sprite gone",
         {kBackdrop, {{100, 100, 40, 20}, 2}},
         {kBackdrop},
         {{3 * kTile, 3 * kTile, 2 * kTile, kTile}}},
        {"a box reaching past the drawable",
         {kBackdrop},
         {kBackdrop, {{-20, 250, 50, 100}, 2}},
         {{0, 7 * kTile, kTile, kTile}}},
    };
    for (const Case& c : cases) {
        FrameDamage damage;
        std::optional<std::vector<Box>> boxes =
            afterFrames(damage, 10 * kTile, 8 * kTile, {c.before, c.after});
        ASSERT_TRUE(boxes) << c.name;
        EXPECT_EQ(*boxes, c.expected) << c.name;
    }
}

TEST(FrameDamageTest, TheWholeFrameIsDrawnWhenNothingIsKeptOrMostChanged) {
    FrameDamage damage;
    // The calls share one tracker and their order matters. A frame that answers no boxes is still
    // remembered, which is why the next line gets a value.
    EXPECT_FALSE(afterFrames(damage, 100, 80, {{kBackdrop}})) << "the first frame";
    EXPECT_TRUE(afterFrames(damage, 100, 80, {{kBackdrop}}));
    EXPECT_FALSE(afterFrames(damage, 120, 80, {{kBackdrop}})) << "a new size";
    damage.forget();
    EXPECT_FALSE(afterFrames(damage, 120, 80, {{kBackdrop}})) << "forgotten pixels";
    EXPECT_FALSE(afterFrames(damage, 120, 80, {{{{0, 0, 120, 80}, 9}}})) << "all of it changed";
    // Boxes at the drawable's far edges stop at it.
    std::optional<std::vector<Box>> edge =
        afterFrames(damage, 120, 80, {{{{0, 0, 120, 80}, 9}, {{110, 70, 4, 4}, 2}}});
    ASSERT_TRUE(edge);
    // The backdrop is unchanged, so only the tile under the small mark counts: column 3, row 2. It
    // starts at 96, 64 and is cut to 24 x 16 by the 120 x 80 drawable.
    EXPECT_EQ(*edge, (std::vector<Box>{{3 * kTile, 2 * kTile, 120 - 3 * kTile, 80 - 2 * kTile}}));
}

TEST(FrameDamageTest, ScatteredChangesAreJoinedIntoFewBoxesThatCoverThemAll) {
    const int width = 40 * kTile;
    const int height = 30 * kTile;
    std::vector<Mark> before{{{0, 0, width, height}, 1}};
    std::vector<Mark> after = before;
    std::vector<std::pair<int, int>> moved;
    for (int i = 0; i < 20; ++i) {
        // 7 shares no factor with 40, nor 11 with 30, so the 20 marks fall in 20 different columns
        // and rows: i = 6 gives column 2, row 6. The offset of 5 keeps each 8-pixel mark within
        // one tile.
        const int x = (i * 7 % 40) * kTile + 5;
        const int y = (i * 11 % 30) * kTile + 5;
        before.push_back({{x, y, 8, 8}, std::uint64_t(100 + i)});
        after.push_back({{x, y, 8, 8}, std::uint64_t(200 + i)});
        moved.emplace_back(x, y);
    }
    FrameDamage damage;
    std::optional<std::vector<Box>> boxes = afterFrames(damage, width, height, {before, after});
    ASSERT_TRUE(boxes);
    // How the boxes are joined is left open; only their number and their cover of each mark's
    // corner are checked.
    EXPECT_LE(int(boxes->size()), FrameDamage::kMostBoxes);
    for (const auto& [x, y] : moved) {
        EXPECT_TRUE(covers(*boxes, x, y)) << x << "," << y;
    }
}
