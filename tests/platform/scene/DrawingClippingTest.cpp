/*
 * Draws a clipped red overlay onto a test stage and reads single points back to see where it was
 * painted. Red means the overlay got through and black means it was cut away. The tests share one
 * clip and vary its inversion, its stencil and the stencil's transform and visibility.
 */
#include <gtest/gtest.h>

#include "DrawingTestSupport.h"
#include "platform/scene/ClippingNode.h"
#include "platform/scene/DrawNode.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/Sprite.h"

namespace {

using namespace platform;
using namespace drawing_test;

class DrawingClippingTest : public ::testing::Test {
protected:
    // Runs while the stage member still exists, so pooled nodes are released before it is
    // destroyed.
    void TearDown() override { AutoreleasePool::shared().drain(); }

    // The tutorial's set-up: a dark overlay inside the clip, a square stencil at (450, 203).
    ClippingNode* overlayClip() {
        ClippingNode* clip = ClippingNode::create();
        clip->addChild(LayerColor::create(Color4B{255, 0, 0, 255}));
        DrawNode* square = DrawNode::create();
        // The corners lie around the origin and the position moves them, so the square covers x
        // 400 to 500 and y 153 to 253.
        const Point corners[] = {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}};
        square->drawPolygon(corners, 4, Color4F{1, 1, 1, 1}, 0, Color4F{});
        square->setPosition(Point(450, 203));
        clip->setStencil(square);
        return clip;
    }
    Stage stage;
};

TEST_F(DrawingClippingTest, InvertedDrawsEverywhereButTheStencil) {
    ClippingNode* clip = overlayClip();
    clip->setInverted(true);
    stage.draw(clip);
    // The probes near the square sit 5 to 13 units from an edge, close enough to notice a box that
    // is slightly off.
    const std::pair<Point, Color4B> probes[] = {
        {{450, 203}, kBlack}, {{405, 160}, kBlack}, {{495, 250}, kBlack}, // the cut-out
        {{450, 260}, kRed},   {{450, 140}, kRed},                         // above, below
        {{390, 203}, kRed},   {{510, 203}, kRed},                         // left, right
        {{10, 630}, kRed},    {{950, 10}, kRed},                          // far corners
    };
    for (const auto& [probe, expect] : probes) {
        EXPECT_TRUE(near(stage.at(probe), expect))
            << probe.x << "," << probe.y << ": " << describe(stage.at(probe));
    }
}

TEST_F(DrawingClippingTest, NotInvertedDrawsOnlyInsideTheStencil) {
    ClippingNode* clip = overlayClip();
    stage.draw(clip);
    EXPECT_TRUE(near(stage.at({450, 203}), kRed));
    EXPECT_TRUE(near(stage.at({450, 260}), kBlack));
    EXPECT_TRUE(near(stage.at({390, 203}), kBlack));
}

TEST_F(DrawingClippingTest, TheStencilBoxFollowsTheStencilsTransform) {
    ClippingNode* clip = overlayClip();
    clip->setInverted(true);
    Sprite* window =
        Sprite::createWithTexture(makeTexture(40, 20, [](int, int) { return kWhite; }));
    window->setPosition(Point(200, 500));
    window->setScale(2); // 80 x 40 around (200, 500)
    clip->setStencil(window);
    stage.draw(clip);
    // The doubled sprite spans x 160 to 240 and y 480 to 520, so 235 falls inside and 245 just
    // outside.
    EXPECT_TRUE(near(stage.at({235, 515}), kBlack)) << "inside the scaled box";
    EXPECT_TRUE(near(stage.at({245, 500}), kRed)) << "beyond it";
    EXPECT_TRUE(near(stage.at({450, 203}), kRed)) << "the old square no longer cuts";

    window->setVisible(false); // a hidden stencil covers nothing
    stage.draw(clip);
    // This point was the middle of the cut-out. With inversion still on, an empty stencil lets the
    // whole overlay through.
    EXPECT_TRUE(near(stage.at({200, 500}), kRed));

    clip->setStencil(nullptr); // no stencil: drawn as usual
    stage.draw(clip);
    EXPECT_TRUE(near(stage.at({200, 500}), kRed));
}

} // namespace
