// A window renderer drawing inside its presentation area (the letterboxed picture).
#include <gtest/gtest.h>

#include <SDL.h>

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

} // namespace
