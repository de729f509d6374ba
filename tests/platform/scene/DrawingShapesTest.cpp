/*
 * Checks vector shapes, immediate-mode primitives and solid colour layers by drawing them into a
 * software frame and probing pixels just inside and just outside their expected edges. Probes are
 * design points with y up, which Stage turns into pixel rows. One test also visits its tree with a
 * second, larger renderer, to show that line widths scale with the window.
 */
#include <gtest/gtest.h>

#include "DrawingTestSupport.h"
#include "platform/scene/DrawNode.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/Primitives.h"

namespace {

using namespace platform;
using namespace drawing_test;

class DrawingShapesTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::shared().drain(); }
    Stage stage;
};

TEST_F(DrawingShapesTest, PolygonsDotsAndSegmentsFillWhereTheySay) {
    DrawNode* shapes = DrawNode::create();
    const Point square[] = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};
    // The border reaches 5 points to either side of the square's edge: x = 97 is still red, while
    // 92 is past the outer limit at 95.
    shapes->drawPolygon(square, 4, Color4F{0, 0, 1, 1}, 5, Color4F{1, 0, 0, 1});
    shapes->drawDot(Point(400, 400), 20, Color4F{0, 1, 0, 1});
    shapes->drawSegment(Point(500, 100), Point(700, 100), 5, Color4F{1, 1, 1, 1});
    stage.draw(shapes);
    // The dot ends at y = 420, between the probes at 415 and 425. The segment's half width is 5,
    // so y = 103 is white and 108 is black.
    const std::pair<Point, Color4B> probes[] = {
        {{150, 150}, kBlue},  {{100, 150}, kRed},   {{97, 150}, kRed},    {{92, 150}, kBlack},
        {{150, 203}, kRed},   {{400, 415}, kGreen}, {{400, 425}, kBlack}, {{600, 103}, kWhite},
        {{600, 108}, kBlack}, {{703, 100}, kWhite}, // the round end
    };
    for (const auto& [probe, expect] : probes) {
        EXPECT_TRUE(near(stage.at(probe), expect))
            << probe.x << "," << probe.y << ": " << describe(stage.at(probe));
    }
    // The union of all three shapes with their widths: left and bottom are 100 - 5 = 95, right is
    // 700 + 5 = 705 and top is 400 + 20 = 420, which gives 610 x 325.
    EXPECT_EQ(shapes->shapesBounds(), Rect(95, 95, 610, 325));

    shapes->clear();
    stage.draw(shapes);
    EXPECT_TRUE(near(stage.at({150, 150}), kBlack));
}

// The mortar's finger marker: lines across its whole size and a big point, from draw().
class CrossMarker : public Node {
public:
    static CrossMarker* create() {
        auto* marker = new CrossMarker();
        marker->init();
        marker->autorelease();
        return marker;
    }
    void draw(RenderContext& context, const AffineTransform& nodeToPixels) override {
        Primitives pen(context, nodeToPixels);
        pen.setColor(Color4B{255, 0, 0, 255});
        pen.setLineWidth(10);
        pen.drawLine(Point(0, 300), Point(960, 300));
        pen.drawLine(Point(600, 0), Point(600, 640));
        pen.setLineWidth(1);
        pen.setPointSize(30);
        pen.setColor(Color4F{0, 1, 0, 1});
        // Drawn after the lines so that it covers their crossing. Size 30 means 15 to each side,
        // so on the screen it spans 485..515 by 285..315.
        pen.drawPoint(Point(600, 300));
    }
};

TEST_F(DrawingShapesTest, PrimitivesDrawInTheNodesSpace) {
    Node* parent = Node::create();
    parent->setPosition(Point(-100, 0)); // the marker's (600, 300) is the screen's (500, 300)
    parent->addChild(CrossMarker::create());
    stage.draw(parent);
    // Ten wide means five to each side: rows 295..305 and columns 495..505. The last probe, (520,
    // 320), is clear of both lines as well as of the point.
    const std::pair<Point, Color4B> probes[] = {
        {{100, 304}, kRed},   {{100, 310}, kBlack}, // horizontal line, 10 wide
        {{496, 50}, kRed},    {{490, 50}, kBlack},  // vertical line
        {{512, 312}, kGreen}, {{520, 320}, kBlack}, // the 30-point point, drawn last
    };
    for (const auto& [probe, expect] : probes) {
        EXPECT_TRUE(near(stage.at(probe), expect))
            << probe.x << "," << probe.y << ": " << describe(stage.at(probe));
    }

    // Widths are design points: on a window twice as large they are twice as thick.
    auto large = OffscreenRenderer::create(1920, 1280);
    // Stage is fixed at 960 x 640, so the larger frame needs its own context. The fit from 960 x
    // 640 to 1920 x 1280 doubles both axes.
    RenderContext doubled{large.get(), RenderContext::exactFit(Size(960, 640), Size(1920, 1280))};
    large->beginFrame(kBlack);
    parent->visit(doubled, doubled.designToPixels);
    large->endFrame();
    // The horizontal line: design y 300 is pixel row 680, now 20 pixels thick.
    EXPECT_TRUE(near(large->pixelAt(200, 688), kRed)) << describe(large->pixelAt(200, 688));
    // The line covers rows 670..690, so 688 is inside and 694 outside. Column 200 is far from the
    // vertical line, which is at column 1000 here.
    EXPECT_TRUE(near(large->pixelAt(200, 694), kBlack)) << describe(large->pixelAt(200, 694));
}

TEST_F(DrawingShapesTest, AColourLayerFillsItsSizeWithItsColourAndOpacity) {
    LayerColor* full = LayerColor::create(Color4B{128, 0, 0, 128});
    EXPECT_EQ(full->getContentSize(), Size(960, 640));
    stage.draw(full, kWhite);
    // Blended over white with alpha 128/255, about 0.5: red is 128 * 0.5 + 255 * 0.5, about 191,
    // and the other channels keep half of the white, 127.
    EXPECT_TRUE(near(stage.at({5, 5}), Color4B{191, 127, 127, 255})) << describe(stage.at({5, 5}));

    LayerColor* part = LayerColor::create(Color4B{0, 0, 255, 255}, 100, 50);
    part->setPosition(Point(10, 10));
    stage.draw(part);
    // The layer spans x 10..110 at first, so 105 is inside and 115 outside; widened to 200 it
    // reaches 210 and covers both.
    EXPECT_TRUE(near(stage.at({105, 55}), kBlue));
    EXPECT_TRUE(near(stage.at({115, 55}), kBlack));
    part->changeWidthAndHeight(200, 50);
    stage.draw(part);
    EXPECT_TRUE(near(stage.at({115, 55}), kBlue));
}

} // namespace
