/*
 * Draws a percentage-clipped sprite into an offscreen 960 x 640 frame and checks which part of its
 * picture is visible. The tests start from the two-coloured picture that bar() builds and then set
 * midpoint, rate and percentage, so a probe's colour tells both whether a spot is shown and which
 * half of the picture landed there. The table-driven test draws nothing and compares the rectangle
 * from visibleFraction() instead.
 */
#include <gtest/gtest.h>

#include "DrawingTestSupport.h"
#include "platform/scene/ProgressTimer.h"

namespace {

using namespace platform;
using namespace drawing_test;

class DrawingProgressTimerTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the renderer inside stage still exists
    // while the pooled objects are released.
    void TearDown() override { AutoreleasePool::shared().drain(); }

    // 100 x 40, left half red and right half green, centred on (300, 300): spans 250..350 and
    // 280..320.
    ProgressTimer* bar() {
        Texture* texture = makeTexture(100, 40, [](int x, int) { return x < 50 ? kRed : kGreen; });
        ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(texture));
        timer->setPosition(Point(300, 300));
        return timer;
    }
    Stage stage;
};

TEST_F(DrawingProgressTimerTest, TheBarShowsTheFractionItIsAt) {
    ProgressTimer* timer = bar();
    EXPECT_EQ(timer->getContentSize(), Size(100, 40));
    EXPECT_EQ(timer->getPercentage(), 0);
    // Midpoint on the left edge and a rate on x alone: the bar grows rightwards at full height.
    timer->setMidpoint(Point(0, 0));
    timer->setBarChangeRate(Point(1, 0));

    stage.draw(timer);
    EXPECT_TRUE(near(stage.at({255, 300}), kBlack)) << "0% shows nothing";

    timer->setPercentage(25);
    stage.draw(timer);
    EXPECT_TRUE(near(stage.at({255, 300}), kRed)) << describe(stage.at({255, 300}));
    // At 25% the strip spans 250..275. A picture squeezed into it would turn green at 262.5, so
    // red at 270 also proves clipping.
    EXPECT_TRUE(near(stage.at({270, 315}), kRed)) << "the whole height";
    EXPECT_TRUE(near(stage.at({280, 300}), kBlack)) << describe(stage.at({280, 300}));

    timer->setPercentage(75); // the picture is shown in place, not squeezed
    stage.draw(timer);
    // 75% reaches x = 325, so 320 is inside and 330 is outside.
    EXPECT_TRUE(near(stage.at({320, 300}), kGreen)) << describe(stage.at({320, 300}));
    EXPECT_TRUE(near(stage.at({330, 300}), kBlack)) << describe(stage.at({330, 300}));

    timer->setPercentage(150);
    EXPECT_EQ(timer->getPercentage(), 100);
    stage.draw(timer);
    EXPECT_TRUE(near(stage.at({345, 300}), kGreen)) << describe(stage.at({345, 300}));
}

TEST_F(DrawingProgressTimerTest, MidpointAndRateChooseTheEdgeItGrowsFrom) {
    // The road reveals of the world map, at 30%: the part shown, in fractions of the picture.
    struct Case {
        const char* name;
        Point midpoint, rate;
        Rect shown;
    };
    // On an axis with rate 1 the shown size is 0.3 and it starts at midpoint * (1 - 0.3): midpoint
    // 0.5 gives 0.35, midpoint 1 gives 0.7. An axis with rate 0 stays whole, from 0 to 1. Y counts
    // from the bottom.
    const Case cases[] = {
        {"upward from the bottom edge", {0, 0}, {0, 1}, {0, 0, 1, 0.3f}},
        {"downward from the top edge", {0, 1}, {0, 1}, {0, 0.7f, 1, 0.3f}},
        {"from right to left", {1, 0}, {1, 0}, {0.7f, 0, 0.3f, 1}},
        {"from left to right", {0, 0}, {1, 0}, {0, 0, 0.3f, 1}},
        {"both ways from the middle", {0.5f, 0.5f}, {1, 0}, {0.35f, 0, 0.3f, 1}},
        {"the defaults grow both axes from the centre",
         {0.5f, 0.5f},
         {1, 1},
         {0.35f, 0.35f, 0.3f, 0.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressTimer* timer = bar();
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(30);
        Rect shown = timer->visibleFraction();
        EXPECT_NEAR(shown.getMinX(), c.shown.getMinX(), 1e-5);
        EXPECT_NEAR(shown.getMinY(), c.shown.getMinY(), 1e-5);
        EXPECT_NEAR(shown.size.width, c.shown.size.width, 1e-5);
        EXPECT_NEAR(shown.size.height, c.shown.size.height, 1e-5);
    }
}

TEST_F(DrawingProgressTimerTest, AFlippedSpriteIsShownFlipped) {
    ProgressTimer* timer = bar();
    timer->getSprite()->setFlipX(true); // green now on the left
    timer->setMidpoint(Point(0, 0));
    timer->setBarChangeRate(Point(1, 0));
    timer->setPercentage(25);
    stage.draw(timer);
    // The same probe at the same 25% is red for the unflipped bar.
    EXPECT_TRUE(near(stage.at({255, 300}), kGreen)) << describe(stage.at({255, 300}));
}

} // namespace
