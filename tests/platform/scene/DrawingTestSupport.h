#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/AutoreleasePool.h"
#include "platform/core/Color.h"
#include "platform/core/Geometry.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Texture.h"
#include "platform/scene/Node.h"

// Shared by the drawing-node tests: pictures made on the spot and a software frame to draw a
// node tree into and read back.
namespace drawing_test {

using platform::Color4B;
using PixelFunction = std::function<Color4B(int x, int y)>;

inline constexpr Color4B kRed{255, 0, 0, 255};
inline constexpr Color4B kGreen{0, 255, 0, 255};
inline constexpr Color4B kBlue{0, 0, 255, 255};
inline constexpr Color4B kWhite{255, 255, 255, 255};
inline constexpr Color4B kBlack{0, 0, 0, 255};

inline SDL_Surface* makeSurface(int width, int height, const PixelFunction& pixel) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + std::size_t(y) * surface->pitch;
        for (int x = 0; x < width; ++x) {
            Color4B c = pixel(x, y);
            std::uint8_t* out = row + std::size_t(x) * 4;
            out[0] = c.r;
            out[1] = c.g;
            out[2] = c.b;
            out[3] = c.a;
        }
    }
    return surface;
}

// Autoreleased; rows from the top.
inline platform::Texture* makeTexture(int width, int height, const PixelFunction& pixel) {
    return platform::Texture::createWithSurface(makeSurface(width, height, pixel));
}

inline bool writePng(const std::string& path, int width, int height, const PixelFunction& pixel) {
    SDL_Surface* surface = makeSurface(width, height, pixel);
    bool written = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return written;
}

// Top-left red, top-right green, bottom-left blue, bottom-right white.
inline Color4B quadrants(int x, int y, int width, int height) {
    bool right = x >= width / 2;
    bool bottom = y >= height / 2;
    return bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed);
}

inline bool near(Color4B a, Color4B b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

inline std::string describe(Color4B c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ", " + std::to_string(c.a) + ")";
}

// A 960 x 640 frame over the 960 x 640 design area, so a design point (x, y) is the pixel
// (x, 640 - y). Pictures made while it lives have one pixel per point.
class Stage {
public:
    Stage() : renderer_(platform::OffscreenRenderer::create(960, 640)) {
        platform::Texture::setContentScaleFactor(1);
    }

    void draw(platform::Node* root, Color4B clear = kBlack) {
        renderer_->beginFrame(clear);
        platform::RenderContext context{
            renderer_.get(),
            platform::RenderContext::exactFit(platform::Size(960, 640), platform::Size(960, 640))};
        root->visit(context, context.designToPixels);
        renderer_->endFrame();
    }
    Color4B at(platform::Point design) {
        return renderer_->pixelAt(int(design.x), int(640 - design.y));
    }
    platform::OffscreenRenderer& renderer() { return *renderer_; }

private:
    std::unique_ptr<platform::OffscreenRenderer> renderer_;
};

} // namespace drawing_test
