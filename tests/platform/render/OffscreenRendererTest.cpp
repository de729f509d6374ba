/*
 * Draws small scenes into a 64 x 64 renderer and reads single pixels back to see where things land
 * and in what colour. The fixture has already begun a frame on black when a test body starts, so a
 * test draws straight away, ends the frame and then samples pixels through near(). Where pixels
 * can't tell how the work was done, tests count submissions, picture paints or captured log lines
 * instead. The size test at the end stands outside the fixture, because there creation itself is
 * under test.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/core/AutoreleasePool.h"
#include "platform/core/Log.h"
#include "platform/core/RefPtr.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/Texture.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

constexpr Color4B kBlack{0, 0, 0, 255};
// As a vertex colour, white leaves the texture's own colours as they are.
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
// Two triangles share the diagonal from corner 0 to corner 2, so the four vertices must go round
// the outline in order; swapping two of them would fold the quad.
constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};

// A quad over [x0, x1) x [y0, y1) in pixels (y down), texture corners in the usual order.
void drawQuad(Renderer& renderer, Texture* texture, float x0, float y0, float x1, float y1,
              Color4B color) {
    // All four corners carry one colour, so the tint is even across the quad. With a null texture
    // that colour is what shows.
    Vertex v[4] = {{Point(x0, y0), Point(0, 0), color},
                   {Point(x1, y0), Point(1, 0), color},
                   {Point(x1, y1), Point(1, 1), color},
                   {Point(x0, y1), Point(0, 1), color}};
    renderer.drawTriangles(texture, v, 4, kQuad, 6);
}

// Red, green on the top row; blue, white below.
RefPtr<Texture> fourColourTexture() {
    // Four bytes a pixel in the order red, green, blue, alpha, with the top row first.
    const std::uint8_t pixels[] = {255, 0, 0,   255, 0,   255, 0,   255,
                                   0,   0, 255, 255, 255, 255, 255, 255};
    RefPtr<Texture> texture = Texture::createWithPixels(pixels, 2, 2);
    // With smoothing off, a texel stretched over 16 x 16 pixels stays one flat block and doesn't
    // blend into its neighbours, so any sample inside the block gives the exact colour.
    texture->setSmooth(false);
    return texture;
}

::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 2) {
    // The limit is inclusive: with a tolerance of 2, a channel of 253 passes for 255 and 252 does
    // not.
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a)) {
        // The channels are cast to int because a byte would be streamed as a character, not as a
        // number.
        return ::testing::AssertionFailure()
               << "pixel (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ","
               << int(actual.a) << ") expected (" << int(expected.r) << "," << int(expected.g)
               << "," << int(expected.b) << "," << int(expected.a) << ")";
    }
    return ::testing::AssertionSuccess();
}

class OffscreenRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = OffscreenRenderer::create(64, 64);
        // A fatal failure in SetUp keeps the test body from running, so the tests use the renderer
        // without checking it again.
        ASSERT_NE(renderer, nullptr);
        renderer->beginFrame(kBlack);
    }
    void TearDown() override {
        renderer.reset();
        // The pool is shared by the whole process; draining it here keeps autoreleased objects of
        // one test from living on into the next.
        AutoreleasePool::shared().drain();
    }
    std::unique_ptr<OffscreenRenderer> renderer;
};

TEST_F(OffscreenRendererTest, SolidAndTexturedQuadsLandWhereTheirVerticesSay) {
    drawQuad(*renderer, nullptr, 0, 0, 32, 32, kRed);
    RefPtr<Texture> texture = fourColourTexture();
    // The 2 x 2 texture is stretched over 32 x 32 pixels, so each texel covers 16 x 16. Pixel (40,
    // 40) is 8 pixels into the quad both ways and falls in the first texel; (56, 40) is 24 across
    // and falls in the second.
    drawQuad(*renderer, texture.get(), 32, 32, 64, 64, kWhite);
    renderer->endFrame();

    EXPECT_EQ(renderer->getPixelSize(), Size(64, 64));
    EXPECT_TRUE(near(renderer->pixelAt(10, 10), kRed));
    EXPECT_TRUE(near(renderer->pixelAt(40, 10), kBlack));
    EXPECT_TRUE(near(renderer->pixelAt(40, 40), kRed));   // texture's top-left
    EXPECT_TRUE(near(renderer->pixelAt(56, 40), kGreen)); // top-right
    EXPECT_TRUE(near(renderer->pixelAt(40, 56), kBlue));  // bottom-left
    EXPECT_TRUE(near(renderer->pixelAt(56, 56), kWhite)); // bottom-right
    // Both draws used different textures, so they went out as two submissions.
    EXPECT_EQ(renderer->getLastFrameSubmissions(), 2);
}

TEST_F(OffscreenRendererTest, VertexColourTintsAndAlphaBlends) {
    RefPtr<Texture> texture = fourColourTexture();
    // The tint multiplies channel by channel. The white texel covers pixels 16 to 31 both ways and
    // turns green; the red one covers 0 to 15 and has no green to keep, so it turns black.
    drawQuad(*renderer, texture.get(), 0, 0, 32, 32, Color4B{0, 255, 0, 255});
    drawQuad(*renderer, nullptr, 32, 0, 64, 32, kWhite);
    // Alpha 128 keeps 127/255 of the white below: red and green become 127, while blue gets 128 +
    // 127 = 255.
    drawQuad(*renderer, nullptr, 32, 0, 64, 32, Color4B{0, 0, 255, 128});
    renderer->endFrame();

    // White texel times green = green; red texel times green = black.
    EXPECT_TRUE(near(renderer->pixelAt(24, 24), kGreen));
    EXPECT_TRUE(near(renderer->pixelAt(8, 8), kBlack));
    // Half blue over white.
    EXPECT_TRUE(near(renderer->pixelAt(48, 16), Color4B{127, 127, 255, 255}, 3));
}

TEST_F(OffscreenRendererTest, ClipRectsNestByIntersection) {
    renderer->pushClipRect(Rect(0, 0, 32, 32));
    // The rectangle is given as position and size, so alone it would reach from 16 to 48; the
    // outer clip cuts it at 32.
    renderer->pushClipRect(Rect(16, 16, 32, 32)); // effective: 16..32
    drawQuad(*renderer, nullptr, 0, 0, 64, 64, kGreen);
    renderer->popClipRect();
    // This quad lies wholly outside the inner clip, so it shows only if the pop brought the outer
    // clip back.
    drawQuad(*renderer, nullptr, 0, 0, 8, 8, kRed);
    renderer->popClipRect();
    drawQuad(*renderer, nullptr, 56, 56, 64, 64, kBlue);
    renderer->endFrame();

    EXPECT_TRUE(near(renderer->pixelAt(20, 20), kGreen));
    EXPECT_TRUE(near(renderer->pixelAt(40, 40), kBlack)); // outside the inner clip
    EXPECT_TRUE(near(renderer->pixelAt(10, 20), kBlack)); // inside the outer only
    EXPECT_TRUE(near(renderer->pixelAt(4, 4), kRed));
    EXPECT_TRUE(near(renderer->pixelAt(60, 60), kBlue)); // no clip after the last pop
}

TEST_F(OffscreenRendererTest, DisjointClipDrawsNothing) {
    renderer->pushClipRect(Rect(0, 0, 10, 10));
    // The clips cover 0 to 10 and 20 to 30 and share no pixel. An empty intersection has to block
    // all drawing and must not be mistaken for having no clip. The points sampled below lie in the
    // first clip, in the second and in neither.
    renderer->pushClipRect(Rect(20, 20, 10, 10));
    drawQuad(*renderer, nullptr, 0, 0, 64, 64, kGreen);
    renderer->popClipRect();
    renderer->popClipRect();
    renderer->endFrame();
    for (Point p : {Point(5, 5), Point(25, 25), Point(50, 50)}) {
        EXPECT_TRUE(near(renderer->pixelAt(int(p.x), int(p.y)), kBlack));
    }
}

TEST_F(OffscreenRendererTest, RotatedQuadCoversADiamond) {
    // A square turned 45 degrees around (32, 32): corners straight up, right, down, left.
    Vertex v[4] = {{Point(32, 8), Point(0, 0), kWhite},
                   {Point(56, 32), Point(1, 0), kWhite},
                   {Point(32, 56), Point(1, 1), kWhite},
                   {Point(8, 32), Point(0, 1), kWhite}};
    // The edges are slanted, so filling the bounding box as for an upright quad would be wrong. A
    // pixel is inside when its distances from 32 across and down add up to less than 24: (32, 12)
    // gives 20, (12, 12) gives 40.
    renderer->drawTriangles(nullptr, v, 4, kQuad, 6);
    renderer->endFrame();

    EXPECT_TRUE(near(renderer->pixelAt(32, 32), kWhite));
    EXPECT_TRUE(near(renderer->pixelAt(32, 12), kWhite));
    EXPECT_TRUE(near(renderer->pixelAt(50, 32), kWhite));
    // The corners of the bounding box stay empty.
    for (Point p : {Point(12, 12), Point(52, 12), Point(12, 52), Point(52, 52)}) {
        EXPECT_TRUE(near(renderer->pixelAt(int(p.x), int(p.y)), kBlack));
    }
}

TEST_F(OffscreenRendererTest, LinesAndPointsHaveTheirWidth) {
    // A width of 6 is centred on y = 20 and covers 17 to 23, so rows 18 and 22 are red and row 26
    // is not.
    renderer->drawLine(Point(0, 20), Point(64, 20), kRed, 6);
    // A size of 8 centred on (40, 50) covers 36 to 44 across and 46 to 54 down. Pixel (37, 47),
    // close to a corner, is filled too, so the point is a square and not a disc.
    renderer->drawPoint(Point(40, 50), kGreen, 8);
    renderer->endFrame();
    EXPECT_TRUE(near(renderer->pixelAt(30, 18), kRed));
    EXPECT_TRUE(near(renderer->pixelAt(30, 22), kRed));
    EXPECT_TRUE(near(renderer->pixelAt(30, 26), kBlack));
    EXPECT_TRUE(near(renderer->pixelAt(37, 47), kGreen));
    EXPECT_TRUE(near(renderer->pixelAt(46, 50), kBlack));
}

TEST_F(OffscreenRendererTest, TrianglesOfOneTextureGoOutTogether) {
    // Upright quads are blits on a software target; the gathering is the geometry path's.
    renderer->setTrianglePath(SdlRendererBase::TrianglePath::Batched);
    RefPtr<Texture> texture = fourColourTexture();
    for (int i = 0; i < 8; ++i) {
        drawQuad(*renderer, texture.get(), float(i * 8), 0, float(i * 8 + 8), 8, kWhite);
    }
    // A change of texture ends the run. The eight textured quads make one submission, this plain
    // one the second, and the last quad the third, although its texture is that of the first run.
    drawQuad(*renderer, nullptr, 0, 40, 8, 48, kRed);
    drawQuad(*renderer, texture.get(), 0, 48, 8, 56, kWhite);
    renderer->endFrame();
    EXPECT_EQ(renderer->getLastFrameSubmissions(), 3);
}

TEST_F(OffscreenRendererTest, BadIndicesAreReportedAndNotDrawn) {
    LogCapture capture;
    Vertex v[3] = {
        {Point(0, 0), Point(), kRed}, {Point(64, 0), Point(), kRed}, {Point(0, 64), Point(), kRed}};
    // Three vertices allow indices 0 to 2, so 3 is one past the end. The second call has valid
    // indices, but two of them make no whole triangle. Each call logs one line.
    const int outOfRange[3] = {0, 1, 3};
    renderer->drawTriangles(nullptr, v, 3, outOfRange, 3);
    const int partial[2] = {0, 1};
    renderer->drawTriangles(nullptr, v, 3, partial, 2);
    renderer->endFrame();
    EXPECT_EQ(capture.lines().size(), 2u);
    // Pixel (5, 5) lies inside the triangle the three vertices span, so black here shows that
    // nothing was drawn from either call.
    EXPECT_TRUE(near(renderer->pixelAt(5, 5), kBlack));
}

// The frame's clear waits for the first thing drawn, and an opaque kept picture over the whole
// drawable saves it; every other frame must still start from the clear colour.
TEST_F(OffscreenRendererTest, AnOpaqueKeptPictureStandsInForTheClearOnlyWhereItCoversAll) {
    // Closes the frame the fixture began, since this test begins frames of its own with other
    // clear colours.
    renderer->endFrame();
    const auto greenMap = [&] { drawQuad(*renderer, nullptr, 0, 0, 64, 64, kGreen); };
    for (int frame = 0; frame < 2; ++frame) {
        renderer->beginFrame(kRed);
        // Owner and key are the same in both frames, so only the first has to run greenMap to make
        // the picture. A false answer means nothing was drawn, and the caller then paints
        // directly.
        if (!renderer->drawCached(this, 1, greenMap)) {
            greenMap();
        }
        drawQuad(*renderer, nullptr, 0, 0, 8, 8, kWhite);
        renderer->endFrame();
        EXPECT_TRUE(near(renderer->pixelAt(40, 40), kGreen));
        EXPECT_TRUE(near(renderer->pixelAt(4, 4), kWhite));
    }
    EXPECT_EQ(renderer->getPicturePaints(), 1) << "the second frame copies the kept picture";

    // Inside a clip the picture covers only part of the drawable.
    renderer->beginFrame(kBlue);
    // The picture now reaches only the left half, so the right half needs the blue clear; if the
    // clear were skipped, the green of the frame before would still be there.
    renderer->pushClipRect(Rect(0, 0, 32, 64));
    EXPECT_TRUE(renderer->drawCached(this, 1, greenMap));
    renderer->popClipRect();
    renderer->endFrame();
    EXPECT_TRUE(near(renderer->pixelAt(10, 40), kGreen));
    EXPECT_TRUE(near(renderer->pixelAt(50, 40), kBlue)) << "the last frame's map outside the clip";

    // A frame that draws nothing is the clear colour.
    renderer->beginFrame(kRed);
    renderer->endFrame();
    EXPECT_TRUE(near(renderer->pixelAt(50, 40), kRed));
}

TEST_F(OffscreenRendererTest, SavedPngReadsBackWithTheSamePixels) {
    drawQuad(*renderer, nullptr, 0, 0, 32, 64, kRed);
    // Over the black clear, half blue becomes (0, 0, 128) with full alpha. The file must hold this
    // blended result, not the colour and alpha that were drawn.
    drawQuad(*renderer, nullptr, 32, 0, 64, 64, Color4B{0, 0, 255, 128});
    renderer->endFrame();
    testing_support::TempDir dir;
    ASSERT_TRUE(renderer->savePng(dir.file("frame.png")));

    SDL_Surface* loaded = IMG_Load(dir.file("frame.png").c_str());
    ASSERT_NE(loaded, nullptr);
    RefPtr<Texture> readBack = Texture::createWithSurface(loaded);
    ASSERT_TRUE(readBack);
    EXPECT_EQ(readBack->getPixelSize(), Size(64, 64));
    EXPECT_TRUE(near(readBack->pixelAt(10, 10), kRed));
    EXPECT_TRUE(near(readBack->pixelAt(50, 10), Color4B{0, 0, 128, 255}, 3));
}

TEST_F(OffscreenRendererTest, UnwritablePngIsReported) {
    renderer->endFrame();
    // The capture starts after the frame has ended, so the one line counted below comes from
    // savePng.
    LogCapture capture;
    EXPECT_FALSE(renderer->savePng("/nonexistent-folder/frame.png"));
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST(OffscreenRendererSizeTest, ImpossibleSizesAnswerNull) {
    LogCapture capture;
    EXPECT_EQ(OffscreenRenderer::create(0, 10), nullptr);
    EXPECT_EQ(OffscreenRenderer::create(10, -1), nullptr);
    // A side can also be refused for being too large, not just for being zero or negative. Each of
    // the three refusals logs one line.
    EXPECT_EQ(OffscreenRenderer::create(100000, 10), nullptr);
    EXPECT_EQ(capture.lines().size(), 3u);
}

} // namespace
