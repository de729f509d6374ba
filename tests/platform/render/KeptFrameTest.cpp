// A drawable that keeps its pixels draws again only what changed: frame after frame, its pixels
// must be those of a window that draws every frame whole. Both draw through GL (SDL's offscreen
// video driver, whose GL surfaces keep their pixels as a page's preserved canvas does).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/AutoreleasePool.h"
#include "platform/core/RefPtr.h"
#include "platform/render/SdlWindowRenderer.h"
#include "platform/render/Texture.h"

using namespace platform;

namespace {

constexpr int kWide = 240;
constexpr int kHigh = 150;
constexpr Color4B kBackdrop{30, 60, 90, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

RefPtr<Texture> patternTexture(int side, std::uint8_t seed, std::uint8_t alpha,
                               bool solid = false) {
    std::vector<std::uint8_t> pixels(std::size_t(side * side * 4));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            std::uint8_t* p = &pixels[(std::size_t(y) * std::size_t(side) + std::size_t(x)) * 4];
            p[0] = std::uint8_t(x * 255 / side + seed);
            p[1] = std::uint8_t(y * 255 / side);
            p[2] = std::uint8_t(seed * 3);
            p[3] = solid || (x + y) % 5 != 0 ? alpha : alpha / 2;
        }
    }
    return Texture::createWithPixels(pixels.data(), side, side);
}

void drawSprite(Renderer& renderer, Texture* texture, float x, float y, float w, float h,
                Color4B color = kWhite) {
    Vertex v[4] = {{Point(x, y), Point(0, 0), color},
                   {Point(x + w, y), Point(1, 0), color},
                   {Point(x + w, y + h), Point(1, 1), color},
                   {Point(x, y + h), Point(0, 1), color}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    renderer.drawTriangles(texture, v, 4, kIndices, 6);
}

// A battle's frame in small: a kept picture of the map, a panel that stays, sprites that move,
// one behind a clip, a line, and a label made anew when its text changes.
struct Scene {
    // An opaque map stands in for the frame's clear; one with holes leaves it showing.
    Color4B mapTint(int key) const {
        return Color4B{255, std::uint8_t(key == 1 ? 255 : 180), 255,
                       std::uint8_t(opaqueMap ? 255 : 220)};
    }
    RefPtr<Texture> map = patternTexture(64, 0, 255, true);
    bool opaqueMap = true;
    RefPtr<Texture> sheet = patternTexture(32, 90, 200);
    RefPtr<Texture> label;
    int labelText = -1;

    void draw(Renderer& renderer, int frame, Color4B backdrop = kBackdrop) {
        renderer.beginFrame(backdrop);
        const Size size = renderer.getPixelSize();
        const int mapKey = frame < 6 ? 1 : 2; // the view moves once
        const auto paintMap = [&] {
            drawSprite(renderer, map.get(), 0, 0, size.width, size.height, mapTint(mapKey));
        };
        if (!renderer.drawCached(this, std::uint64_t(mapKey), paintMap)) {
            paintMap();
        }
        drawSprite(renderer, sheet.get(), 10, 10, 60, 30); // the panel
        const float walked = float(frame % 9) * 6.5f;
        drawSprite(renderer, sheet.get(), 20 + walked, 80, 24, 24);
        drawSprite(renderer, sheet.get(), 150 - walked, 40 + walked / 2, 16, 20,
                   Color4B{255, 200, 200, 180});
        renderer.pushClipRect(Rect(100, 100, 50, 30));
        drawSprite(renderer, sheet.get(), 90 + walked, 95, 30, 30);
        renderer.popClipRect();
        renderer.drawLine(Point(5, 140), Point(195, 140), Color4B{250, 250, 0, 255}, 2);
        const int text = frame / 3; // the counter changes every third frame
        if (text != labelText) {
            label = patternTexture(16, std::uint8_t(40 * text), 255);
            labelText = text;
        }
        drawSprite(renderer, label.get(), 160, 10, 32, 16);
        renderer.endFrame();
    }
};

class KeptFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "opengles2", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        for (int i = 0; i < 2; ++i) {
            windows[i] = SDL_CreateWindow("kept", 0, 0, kWide, kHigh, SDL_WINDOW_OPENGL);
            ASSERT_NE(windows[i], nullptr) << SDL_GetError();
            renderers[i] = SdlWindowRenderer::create(windows[i]);
            ASSERT_NE(renderers[i], nullptr);
            if (renderers[i]->isSoftware()) {
                GTEST_SKIP() << "no GL renderer on this machine (SDL's offscreen driver found no "
                                "EGL): a kept frame is for GL renderers only";
            }
        }
        kept().setKeepsFrame(true);
    }
    void TearDown() override {
        for (int i = 0; i < 2; ++i) {
            renderers[i].reset();
            if (windows[i]) {
                SDL_DestroyWindow(windows[i]);
            }
        }
        AutoreleasePool::shared().drain();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_RENDER_DRIVER");
    }

    SdlWindowRenderer& kept() { return *renderers[0]; }
    SdlWindowRenderer& whole() { return *renderers[1]; }

    // Every pixel of the window (bars too) after the last frame.
    static std::vector<std::uint8_t> windowPixels(SdlWindowRenderer& renderer) {
        SDL_Renderer* sdl = renderer.getSdlRenderer();
        SDL_RenderSetViewport(sdl, nullptr); // the next frame sets its own again
        std::vector<std::uint8_t> rgb(std::size_t(kWide * kHigh * 3));
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), kWide * 3);
        return rgb;
    }
    int differingPixels() {
        const std::vector<std::uint8_t> a = windowPixels(kept());
        const std::vector<std::uint8_t> b = windowPixels(whole());
        int count = 0;
        for (std::size_t i = 0; i < a.size(); i += 3) {
            count += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
        }
        return count;
    }

    SDL_Window* windows[2] = {nullptr, nullptr};
    std::unique_ptr<SdlWindowRenderer> renderers[2];
};

} // namespace

TEST_F(KeptFrameTest, FramesDrawnInPartsEqualFramesDrawnWhole) {
    struct Case {
        const char* name;
        std::optional<Rect> area;
        Color4B backdrop;
        bool opaqueMap;
    };
    const Color4B seeThrough{200, 100, 50, 128};
    for (const Case& c :
         {Case{"the window", std::nullopt, kBackdrop, true},
          Case{"a map with holes", std::nullopt, kBackdrop, false},
          Case{"an area between bars", Rect(20, 0, 200, 150), seeThrough, false},
          Case{"an area filling the window", Rect(0, 0, kWide, kHigh), seeThrough, true}}) {
        Scene keptScene;
        Scene wholeScene;
        keptScene.opaqueMap = wholeScene.opaqueMap = c.opaqueMap;
        for (int frame = 0; frame < 14; ++frame) {
            if (c.area && frame % 7 == 0) { // the window is resized
                kept().setPresentationArea(c.area);
                whole().setPresentationArea(c.area);
            }
            keptScene.draw(kept(), frame, c.backdrop);
            wholeScene.draw(whole(), frame, c.backdrop);
            EXPECT_EQ(differingPixels(), 0) << c.name << ", frame " << frame;
        }
    }
}

TEST_F(KeptFrameTest, OnlyWhatChangedIsSubmittedAgain) {
    Scene keptScene;
    Scene wholeScene;
    for (int frame = 0; frame < 3; ++frame) {
        keptScene.draw(kept(), frame);
        wholeScene.draw(whole(), frame);
    }
    const int wholeFrame = whole().getLastFrameSubmissions();
    // The same frame again draws nothing at all.
    keptScene.draw(kept(), 2);
    EXPECT_EQ(kept().getLastFrameSubmissions(), 0);
    // A frame where only the sprites walk: a few passes, each over what reaches it.
    keptScene.draw(kept(), 3);
    EXPECT_GT(kept().getLastFrameSubmissions(), 0);
    // Forgotten pixels (a lost context, a resized canvas) are drawn whole.
    kept().setPresentationArea(std::nullopt);
    keptScene.draw(kept(), 3);
    EXPECT_EQ(kept().getLastFrameSubmissions(), wholeFrame);
}

TEST_F(KeptFrameTest, ANewTextureWhereAnOldOneWasIsDrawn) {
    // The same place, size and vertices, other pixels: only the texture tells them apart, and
    // the one just dropped must not lend the new one its address.
    for (int frame = 0; frame < 6; ++frame) {
        RefPtr<Texture> picture = patternTexture(16, std::uint8_t(50 * frame), 255);
        for (SdlWindowRenderer* target : {&kept(), &whole()}) {
            target->beginFrame(kBackdrop);
            drawSprite(*target, picture.get(), 40, 40, 32, 32);
            target->endFrame();
        }
        picture.reset();
        AutoreleasePool::shared().drain();
        EXPECT_EQ(differingPixels(), 0) << "frame " << frame;
    }
}
