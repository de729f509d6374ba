// The shortcuts of the software target against the general path: upright quads go out as blits
// and shapes outside the drawable are dropped, and neither may change a pixel beyond the
// quad's edge.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/AutoreleasePool.h"
#include "platform/core/RefPtr.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/Texture.h"

using namespace platform;

namespace {

using Path = SdlRendererBase::TrianglePath;

constexpr int kSide = 240;
constexpr Color4B kBackdrop{20, 40, 60, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

// A picture whose every texel differs from its neighbours' mirror images: red grows to the
// right, green downwards, and a translucent band crosses the bottom quarter.
RefPtr<Texture> gradientTexture(int side) {
    std::vector<std::uint8_t> pixels(std::size_t(side * side * 4));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            std::uint8_t* p = &pixels[(std::size_t(y) * side + std::size_t(x)) * 4];
            p[0] = std::uint8_t(x * 255 / (side - 1));
            p[1] = std::uint8_t(y * 255 / (side - 1));
            p[2] = 128;
            p[3] = y >= side * 3 / 4 ? 128 : 255;
        }
    }
    return Texture::createWithPixels(pixels.data(), side, side);
}

// A sprite's quad as the scene graph makes it: corners bottom-left, bottom-right, top-left,
// top-right of the node (y up), mapped to pixels by x' = sx * x + tx, y' = ty - sy * y, so a
// negative sx or sy mirrors it.
struct Case {
    std::string name;
    float tx, ty, sx, sy;
    float side;
    Color4B color;
    bool textured = true;
};

void drawCase(Renderer& renderer, Texture* texture, const Case& c) {
    auto at = [&](float x, float y) { return Point(c.tx + c.sx * x, c.ty - c.sy * y); };
    const float s = c.side;
    Vertex v[4] = {{at(0, 0), Point(0, 1), c.color},
                   {at(s, 0), Point(1, 1), c.color},
                   {at(0, s), Point(0, 0), c.color},
                   {at(s, s), Point(1, 0), c.color}};
    static constexpr int kIndices[6] = {0, 1, 2, 1, 3, 2};
    renderer.drawTriangles(c.textured ? texture : nullptr, v, 4, kIndices, 6);
}

std::vector<Color4B> drawWith(Path path, Texture* texture, const Case& c, int* submissions) {
    auto target = OffscreenRenderer::create(kSide, kSide);
    target->setTrianglePath(path);
    target->beginFrame(kBackdrop);
    drawCase(*target, texture, c);
    target->endFrame();
    if (submissions) {
        *submissions = target->getLastFrameSubmissions();
    }
    std::vector<Color4B> pixels;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            pixels.push_back(target->pixelAt(x, y));
        }
    }
    return pixels;
}

int largestDifference(Color4B a, Color4B b) {
    return std::max(
        {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

class TrianglePathTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::shared().drain(); }
};

TEST_F(TrianglePathTest, UprightQuadsBlitTheSamePixelsAsTheirTriangles) {
    RefPtr<Texture> texture = gradientTexture(100);
    const Case cases[] = {
        {"upright", 40, 160, 1, 1, 100, kWhite},
        {"between pixels", 40.4f, 160.6f, 1, 1, 100, kWhite},
        {"shrunk", 30, 150, 0.6f, 0.6f, 100, kWhite},
        {"enlarged", 20.3f, 200.2f, 1.28f, 1.28f, 100, kWhite},
        {"mirrored", 160, 160, -1, 1, 100, kWhite},
        {"mirrored and enlarged", 190.5f, 170, -1.28f, 1.28f, 100, kWhite},
        {"upside down", 40, 60, 1, -1, 100, kWhite},
        {"turned half round", 160, 60, -1, -1, 100, kWhite},
        {"tinted and faded", 160, 160, -0.6f, 0.6f, 100, Color4B{255, 128, 64, 160}},
        {"solid colour", 33.5f, 100.5f, 1, 1, 60, Color4B{200, 30, 90, 200}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int blits = 0;
        std::vector<Color4B> fast = drawWith(Path::UprightBlits, texture.get(), c, &blits);
        std::vector<Color4B> general = drawWith(Path::OneByOne, texture.get(), c, nullptr);
        EXPECT_EQ(blits, 1) << "the quad should go out as one blit";
        // Each blitted pixel must be found in the rasterised picture at most one pixel away:
        // the two paths may place an edge or a texel step one pixel apart, and a scaled blit's
        // smoothing softens a sharp step by a few levels, nothing more.
        auto at = [&](const std::vector<Color4B>& image, int x, int y) {
            x = std::clamp(x, 0, kSide - 1);
            y = std::clamp(y, 0, kSide - 1);
            return image[std::size_t(y) * kSide + std::size_t(x)];
        };
        int differing = 0;
        int worst = 0;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                int closest = 255;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        closest = std::min(closest, largestDifference(at(fast, x, y),
                                                                      at(general, x + dx, y + dy)));
                    }
                }
                worst = std::max(worst, closest);
                differing += closest > 16 ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0) << "largest difference " << worst;
    }
}

TEST_F(TrianglePathTest, KeptMirroredAndScaledCopiesDrawWhatSdlsOwnBlitsDraw) {
    // The first frame blits through SDL's own mirroring and scaling; from the second on, the
    // same quads are drawn from kept copies. The pictures must not change.
    RefPtr<Texture> texture = gradientTexture(100);
    const Case cases[] = {
        {"mirrored", 160, 160, -1, 1, 100, kWhite},
        {"mirrored and enlarged", 190.5f, 170, -1.28f, 1.28f, 100, kWhite},
        {"shrunk", 30, 150, 0.6f, 0.6f, 100, kWhite},
        {"upside down", 40, 60, 1, -1, 100, kWhite},
        {"turned half round and faded", 160, 60, -1, -1, 100, Color4B{255, 128, 64, 160}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto target = OffscreenRenderer::create(kSide, kSide);
        std::vector<std::vector<Color4B>> frames;
        for (int frame = 0; frame < 3; ++frame) {
            target->beginFrame(kBackdrop);
            drawCase(*target, texture.get(), c);
            target->endFrame();
            std::vector<Color4B> pixels;
            for (int y = 0; y < kSide; ++y) {
                for (int x = 0; x < kSide; ++x) {
                    pixels.push_back(target->pixelAt(x, y));
                }
            }
            frames.push_back(std::move(pixels));
        }
        EXPECT_EQ(target->getDerivedPictures().count(), 1u);
        int worst = 0;
        for (std::size_t i = 0; i < frames[0].size(); ++i) {
            worst = std::max(worst, largestDifference(frames[0][i], frames[1][i]));
        }
        EXPECT_LE(worst, 2);
        EXPECT_EQ(frames[2], frames[1]);
    }
}

TEST_F(TrianglePathTest, KeptCopiesOfALargeDrawableOutgrowTheSmallOnesBudget) {
    // Sixteen mirrored pictures of 300 to 345 pixels a side (6.6 MB of copies) on a large
    // drawable, as at twice the scale: all stay kept, instead of being remade every frame.
    RefPtr<Texture> texture = gradientTexture(300);
    auto target = OffscreenRenderer::create(1600, 1200);
    for (int frame = 0; frame < 3; ++frame) {
        target->beginFrame(kBackdrop);
        for (int i = 0; i < 16; ++i) {
            const float scale = 1 + 0.01f * float(i);
            drawCase(*target, texture.get(),
                     {"mirrored", float(400 + (i % 4) * 380), float(350 + (i / 4) * 280), -scale,
                      scale, 300, kWhite});
        }
        target->endFrame();
    }
    EXPECT_EQ(target->getDerivedPictures().count(), 16u);
    EXPECT_GT(target->getDerivedPictures().bytes(), DerivedPictures::kLeastBudgetBytes);
}

// A sprite's quad turned clockwise on the drawable by `degrees` about its centre, scaled by sx
// and sy first (negative mirrors).
struct TurnedCase {
    std::string name;
    float cx, cy, degrees, sx, sy;
    float side;
    Color4B color;
};

void drawTurned(Renderer& renderer, Texture* texture, const TurnedCase& c) {
    const float radians = c.degrees * 3.14159265f / 180;
    auto at = [&](float x, float y) {
        // Node space y up, centred; then y down and turned.
        float px = c.sx * (x - c.side / 2);
        float py = -c.sy * (y - c.side / 2);
        return Point(c.cx + px * std::cos(radians) - py * std::sin(radians),
                     c.cy + px * std::sin(radians) + py * std::cos(radians));
    };
    const float s = c.side;
    Vertex v[4] = {{at(0, 0), Point(0, 1), c.color},
                   {at(s, 0), Point(1, 1), c.color},
                   {at(0, s), Point(0, 0), c.color},
                   {at(s, s), Point(1, 0), c.color}};
    static constexpr int kIndices[6] = {0, 1, 2, 1, 3, 2};
    renderer.drawTriangles(texture, v, 4, kIndices, 6);
}

std::vector<Color4B> pixelsOf(OffscreenRenderer& target) {
    std::vector<Color4B> pixels;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            pixels.push_back(target.pixelAt(x, y));
        }
    }
    return pixels;
}

TEST_F(TrianglePathTest, TurnedQuadsThatComeBackAreDrawnFromKeptCopiesAsTheirTrianglesDraw) {
    RefPtr<Texture> texture = gradientTexture(100);
    const TurnedCase cases[] = {
        {"a twelfth of a turn", 120, 120, 30, 1, 1, 100, kWhite},
        {"past a quarter, between pixels", 119.6f, 121.3f, 97.3f, 1, 1, 100, kWhite},
        {"past a half, shrunk", 110, 130, 200, 0.6f, 0.6f, 100, kWhite},
        {"anticlockwise, enlarged", 120.5f, 120, -45, 1.28f, 1.28f, 100, kWhite},
        {"mirrored", 120, 120, 60, -1, 1, 100, kWhite},
        {"upside down, tinted and faded", 121, 119, 150, 0.8f, -0.8f, 100,
         Color4B{255, 128, 64, 160}},
        {"tinted, opaque", 120, 120, 75, 1.3f, 1.3f, 100, Color4B{255, 72, 48, 255}},
        {"long and thin", 120, 120, 10, 1.8f, 0.2f, 100, kWhite},
    };
    for (const TurnedCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto general = OffscreenRenderer::create(kSide, kSide);
        general->setTrianglePath(Path::OneByOne);
        general->beginFrame(kBackdrop);
        drawTurned(*general, texture.get(), c);
        general->endFrame();
        const std::vector<Color4B> expected = pixelsOf(*general);

        auto target = OffscreenRenderer::create(kSide, kSide);
        std::vector<int> submissions;
        for (int frame = 0; frame < 2; ++frame) {
            target->beginFrame(kBackdrop);
            drawTurned(*target, texture.get(), c);
            target->endFrame();
            submissions.push_back(target->getLastFrameSubmissions());
        }
        EXPECT_EQ(target->getDerivedPictures().count(), 1u) << "the second frame keeps a copy";
        EXPECT_EQ(submissions[1], 1) << "drawn from it with one blit";
        const std::vector<Color4B> copied = pixelsOf(*target);
        // The copy's turn is rounded to its step and it lands on whole pixels: each pixel must
        // be found in the rasterised picture at most one pixel away, but for a few on edges
        // where a picture between pixels rounds one way and its copy the other (half a pixel
        // off, the copies left dozens).
        auto at = [&](const std::vector<Color4B>& image, int x, int y) {
            x = std::clamp(x, 0, kSide - 1);
            y = std::clamp(y, 0, kSide - 1);
            return image[std::size_t(y) * std::size_t(kSide) + std::size_t(x)];
        };
        int differing = 0;
        int changed = 0;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                int closest = 255;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        closest =
                            std::min(closest, largestDifference(at(copied, x, y),
                                                                at(expected, x + dx, y + dy)));
                    }
                }
                differing += closest > 16 ? 1 : 0;
                changed += largestDifference(at(copied, x, y), at(expected, x, y)) > 16 ? 1 : 0;
            }
        }
        EXPECT_LE(differing, 4) << changed << " pixels differ in place";
    }
}

TEST_F(TrianglePathTest, EachTintOfATurnedQuadHasItsOwnKeptCopy) {
    RefPtr<Texture> texture = gradientTexture(40);
    const TurnedCase tints[] = {
        {"yellow", 60, 60, 33, 1, 1, 40, Color4B{255, 226, 120, 255}},
        {"red", 180, 180, 33, 1, 1, 40, Color4B{255, 72, 48, 255}},
        {"white", 60, 180, 33, 1, 1, 40, kWhite},
    };
    auto general = OffscreenRenderer::create(kSide, kSide);
    general->setTrianglePath(Path::OneByOne);
    general->beginFrame(kBackdrop);
    for (const TurnedCase& c : tints) {
        drawTurned(*general, texture.get(), c);
    }
    general->endFrame();
    auto target = OffscreenRenderer::create(kSide, kSide);
    for (int frame = 0; frame < 2; ++frame) {
        target->beginFrame(kBackdrop);
        for (const TurnedCase& c : tints) {
            drawTurned(*target, texture.get(), c);
        }
        target->endFrame();
    }
    EXPECT_EQ(target->getDerivedPictures().count(), 3u);
    EXPECT_EQ(target->getLastFrameSubmissions(), 3);
    for (const TurnedCase& c : tints) {
        SCOPED_TRACE(c.name);
        // Inside the picture, away from its edges, where a rounded turn moves nothing far.
        for (int dy = -8; dy <= 8; dy += 4) {
            for (int dx = -8; dx <= 8; dx += 4) {
                const int x = int(c.cx) + dx;
                const int y = int(c.cy) + dy;
                EXPECT_LE(largestDifference(target->pixelAt(x, y), general->pixelAt(x, y)), 12)
                    << "at " << x << "," << y;
            }
        }
    }
}

TEST_F(TrianglePathTest, TurnedQuadsStayTriangles) {
    RefPtr<Texture> texture = gradientTexture(16);
    auto target = OffscreenRenderer::create(kSide, kSide);
    target->beginFrame(kBackdrop);
    // A diamond: upright corners nowhere.
    Vertex v[4] = {{Point(120, 20), Point(0, 0), kWhite},
                   {Point(220, 120), Point(1, 0), kWhite},
                   {Point(120, 220), Point(1, 1), kWhite},
                   {Point(20, 120), Point(0, 1), kWhite}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    target->drawTriangles(texture.get(), v, 4, indices, 6);
    target->endFrame();
    EXPECT_EQ(target->getLastFrameSubmissions(), 1);
    // The corners of the diamond's box stay uncovered, its centre is drawn.
    EXPECT_EQ(largestDifference(target->pixelAt(25, 25), kBackdrop), 0);
    EXPECT_GT(largestDifference(target->pixelAt(120, 120), kBackdrop), 0);
}

TEST_F(TrianglePathTest, ShapesOutsideTheDrawableOrTheClipAreNotSubmitted) {
    RefPtr<Texture> texture = gradientTexture(16);
    for (Path path : {Path::Batched, Path::UprightBlits}) {
        auto target = OffscreenRenderer::create(kSide, kSide);
        target->setTrianglePath(path);
        target->beginFrame(kBackdrop);
        // Wholly left of, below and right of the drawable, upright and turned.
        drawCase(*target, texture.get(), {"left", -120, 100, 1, 1, 100, kWhite});
        drawCase(*target, texture.get(), {"below", 50, 400, 1, 1, 100, kWhite});
        drawCase(*target, texture.get(), {"mirrored right", 450, 100, -1, 1, 100, kWhite});
        Vertex turned[3] = {{Point(-50, 10), Point(0, 0), kWhite},
                            {Point(-10, 50), Point(1, 0), kWhite},
                            {Point(-60, 40), Point(1, 1), kWhite}};
        target->drawTriangles(texture.get(), turned, 3, nullptr, 3);
        // Inside the drawable but outside the clip.
        target->pushClipRect(Rect(0, 0, 100, 100));
        drawCase(*target, texture.get(), {"outside the clip", 150, 230, 1, 1, 50, kWhite});
        target->popClipRect();
        target->endFrame();
        EXPECT_EQ(target->getLastFrameSubmissions(), 0);

        // One reaching in by a few pixels is drawn, and only where it reaches.
        target->beginFrame(kBackdrop);
        drawCase(*target, texture.get(), {"reaching in", -96, 100, 1, 1, 100, kWhite});
        target->endFrame();
        EXPECT_EQ(target->getLastFrameSubmissions(), 1);
        EXPECT_GT(largestDifference(target->pixelAt(2, 50), kBackdrop), 0);
        EXPECT_EQ(largestDifference(target->pixelAt(6, 50), kBackdrop), 0);
    }
}

} // namespace
