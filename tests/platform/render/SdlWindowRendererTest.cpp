// A window renderer drawing inside its presentation area (the letterboxed picture).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/render/SdlWindowRenderer.h"

using namespace platform;

namespace {

class SdlWindowRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, 320, 120, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = SdlWindowRenderer::create(window);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        renderer.reset();
        if (window) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_RENDER_DRIVER");
    }

    // One frame whose whole content is a kept picture of an opaque fill of the frame.
    bool frameFromKeptPicture() {
        renderer->beginFrame(Color4B{0, 0, 0, 255});
        const Size size = renderer->getPixelSize();
        bool copied = renderer->drawCached(this, 1, [&] {
            const Vertex v[4] = {{Point(0, 0), Point(), Color4B{0, 200, 0, 255}},
                                 {Point(size.width, 0), Point(), Color4B{0, 200, 0, 255}},
                                 {Point(size.width, size.height), Point(), Color4B{0, 200, 0, 255}},
                                 {Point(0, size.height), Point(), Color4B{0, 200, 0, 255}}};
            const int quad[6] = {0, 1, 2, 0, 2, 3};
            renderer->drawTriangles(nullptr, v, 4, quad, 6);
        });
        renderer->endFrame();
        return copied;
    }

    // The colour the window shows at (x, y) after the last frame (a window keeps no alpha).
    Color4B windowPixel(int x, int y) {
        SDL_Rect one{x, y, 1, 1};
        std::uint8_t rgb[3] = {};
        SDL_RenderReadPixels(renderer->getSdlRenderer(), &one, SDL_PIXELFORMAT_RGB24, rgb, 3);
        return Color4B{rgb[0], rgb[1], rgb[2], 255};
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<SdlWindowRenderer> renderer;
};

// The kept picture has the area's size, so an area narrower than the window still copies it
// whole (a window-sized picture would hold the fill in one corner and never be opaque).
TEST_F(SdlWindowRendererTest, KeptPicturesHaveThePresentationAreasSize) {
    renderer->setPresentationArea(Rect(40, 0, 180, 120));
    EXPECT_EQ(renderer->getPixelSize(), Size(180, 120));
    EXPECT_FALSE(frameFromKeptPicture()) << "the first sight of a view only marks it";
    EXPECT_TRUE(frameFromKeptPicture());
    EXPECT_TRUE(frameFromKeptPicture());
}

// Whether the area fills the window or leaves bars, and whatever the frame colour's alpha, an
// empty frame shows black bars and the frame colour painted over them inside the area.
TEST_F(SdlWindowRendererTest, EmptyFramesShowTheFrameColourInsideTheAreaAndBlackBars) {
    const Color4B opaque{30, 60, 90, 255};
    const Color4B seeThrough{200, 100, 50, 128};
    SDL_Renderer* sdl = renderer->getSdlRenderer();
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    SDL_SetRenderDrawColor(sdl, seeThrough.r, seeThrough.g, seeThrough.b, seeThrough.a);
    SDL_RenderFillRect(sdl, nullptr);
    const Color4B seeThroughOverBlack = windowPixel(10, 10);
    ASSERT_EQ(seeThroughOverBlack.r, 100) << "the fill did not blend";
    const Color4B bar{0, 0, 0, 255};
    struct Case {
        Rect area;
        Color4B frame;
        Color4B inside;
    };
    for (const Case& c : {Case{Rect(0, 0, 320, 120), opaque, opaque},
                          Case{Rect(0, 0, 320, 120), seeThrough, seeThroughOverBlack},
                          Case{Rect(40, 0, 180, 120), opaque, opaque}}) {
        SDL_SetRenderDrawColor(sdl, 250, 250, 250, 255);
        SDL_RenderClear(sdl); // what the last frame left
        renderer->setPresentationArea(c.area);
        renderer->beginFrame(c.frame);
        renderer->endFrame();
        EXPECT_EQ(windowPixel(int(c.area.origin.x) + 5, 60), c.inside) << c.area.origin.x;
        EXPECT_EQ(windowPixel(319, 119), c.area.size.width == 320 ? c.inside : bar)
            << c.area.origin.x;
        EXPECT_EQ(windowPixel(0, 0), c.area.origin.x == 0 ? c.inside : bar) << c.area.origin.x;
    }
}

} // namespace
