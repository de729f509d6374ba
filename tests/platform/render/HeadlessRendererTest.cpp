/*
 * Checks a renderer that draws nothing and only counts the calls it receives. Counts are kept
 * twice, as totals since the last reset and for the latest frame alone. Clip pushes and pops are
 * also followed as a depth.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/RefPtr.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/Texture.h"

using namespace platform;

namespace {

TEST(HeadlessRendererTest, CountsWhatEachFrameAskedFor) {
    HeadlessRenderer renderer(Size(480, 320));
    EXPECT_EQ(renderer.getPixelSize(), Size(480, 320));
    const std::uint8_t pixel[4] = {1, 2, 3, 4};
    RefPtr<Texture> texture = Texture::createWithPixels(pixel, 1, 1);
    Vertex v[4] = {};
    const int quad[6] = {0, 1, 2, 0, 2, 3};

    renderer.beginFrame(Color4B{10, 20, 30, 255});
    renderer.drawTriangles(texture.get(), v, 4, quad, 6);
    // Without indices the vertices are taken three at a time, so this adds one triangle. With two
    // from each quad the total is 2 + 1 + 2 = 5.
    renderer.drawTriangles(nullptr, v, 3, nullptr, 0);
    renderer.pushClipRect(Rect(0, 0, 10, 10));
    renderer.drawLine(Point(), Point(1, 1), Color4B{}, 2);
    renderer.drawPoint(Point(), Color4B{}, 3);
    renderer.popClipRect();
    renderer.endFrame();
    renderer.beginFrame(Color4B{});
    renderer.drawTriangles(nullptr, v, 4, quad, 6);
    renderer.endFrame();

    const auto& totals = renderer.totals();
    EXPECT_EQ(totals.framesBegun, 2);
    EXPECT_EQ(totals.framesEnded, 2);
    EXPECT_EQ(totals.triangleCalls, 3);
    EXPECT_EQ(totals.texturedTriangleCalls, 1);
    EXPECT_EQ(totals.triangles, 5);
    EXPECT_EQ(totals.lines, 1);
    EXPECT_EQ(totals.points, 1);
    EXPECT_EQ(totals.clipPushes, 1);
    EXPECT_EQ(totals.clipPops, 1);
    EXPECT_EQ(renderer.lastFrame().triangleCalls, 1);
    EXPECT_EQ(renderer.lastFrame().triangles, 2);
    // The line was drawn in the first frame, so it stays in the totals but not here.
    EXPECT_EQ(renderer.lastFrame().lines, 0);
    // A default colour is opaque white, not transparent black.
    EXPECT_EQ(renderer.lastClearColor(), (Color4B{255, 255, 255, 255}));

    renderer.resetCounts();
    EXPECT_EQ(renderer.totals().framesBegun, 0);
}

TEST(HeadlessRendererTest, UnbalancedClipPopIsReported) {
    HeadlessRenderer renderer;
    LogCapture capture;
    renderer.beginFrame(Color4B{});
    renderer.popClipRect();
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(renderer.clipDepth(), 0);
    // A pop without a push is refused before it is counted, so depth and count both stay at zero.
    EXPECT_EQ(renderer.totals().clipPops, 0);
}

} // namespace
