/*
 * Draws through SDL's software renderer into a surface in memory that can be saved as a PNG or
 * read pixel by pixel. create makes the surface, then the renderer bound to it, and hands both to
 * the object, which releases them in reverse order. savePng and pixelAt call flush before they
 * read, so that draws still waiting are not missed.
 */
#include "platform/render/OffscreenRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/Log.h"

namespace platform {

namespace {
constexpr int kLargestSide = 16384;
}

OffscreenRenderer::OffscreenRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : SdlRendererBase(renderer), surface_(surface) {}

OffscreenRenderer::~OffscreenRenderer() {
    // The software renderer draws into the surface, so it goes first.
    destroyRenderer();
    SDL_FreeSurface(surface_);
}

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::create(int widthPixels, int heightPixels) {
    if (widthPixels <= 0 || heightPixels <= 0 || widthPixels > kLargestSide ||
        heightPixels > kLargestSide) {
        log("Renderer: no offscreen picture of %dx%d pixels", widthPixels, heightPixels);
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, widthPixels, heightPixels, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        log("Renderer: no offscreen picture of %dx%d pixels: %s", widthPixels, heightPixels,
            SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        log("Renderer: no software renderer: %s", SDL_GetError());
        // No object exists yet to own the surface, so it is freed here.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<OffscreenRenderer>(new OffscreenRenderer(renderer, surface));
}

void OffscreenRenderer::endFrame() {
    finishFrame();
    SDL_RenderPresent(getSdlRenderer());
}

bool OffscreenRenderer::savePng(const std::string& path) {
    flush();
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        log("Renderer: cannot write screenshot %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

Color4B OffscreenRenderer::pixelAt(int x, int y) {
    // Outside the picture the answer is transparent black, and no memory is read.
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) {
        return Color4B{0, 0, 0, 0};
    }
    flush();
    SDL_LockSurface(surface_);
    // The pitch is in bytes and may exceed the row's pixels, so the row is found in bytes first
    // and then indexed as 32-bit pixels.
    const auto* row =
        static_cast<const Uint8*>(surface_->pixels) + std::size_t(y) * surface_->pitch;
    Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    SDL_UnlockSurface(surface_);
    Color4B color;
    SDL_GetRGBA(value, surface_->format, &color.r, &color.g, &color.b, &color.a);
    return color;
}

} // namespace platform
