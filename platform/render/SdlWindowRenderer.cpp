#include "platform/render/SdlWindowRenderer.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/render/GpuDevice.h"

namespace platform {

namespace {
// The bars beside a presented area.
constexpr Color4B kBarColor{0, 0, 0, 255};
} // namespace

SdlWindowRenderer::SdlWindowRenderer(SDL_Renderer* renderer, bool accelerated)
    : SdlRendererBase(renderer), accelerated_(accelerated) {}

std::unique_ptr<SdlWindowRenderer> SdlWindowRenderer::create(SDL_Window* window) {
    if (!window) {
        return nullptr;
    }
    // A renderer the player chose through SDL's own setting is left to SDL.
    const bool softwareFirst = !std::getenv("SDL_RENDER_DRIVER") && !gpuDeviceFound();
    if (softwareFirst) {
        // SDL's software renderer would otherwise present through a GL texture, which brings
        // back the emulated driver it is chosen to avoid.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        log("Renderer: no graphics device found, drawing in software");
    }
    bool accelerated = !softwareFirst;
    SDL_Renderer* renderer =
        softwareFirst ? nullptr : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        accelerated = false;
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        log("Renderer: cannot draw into the window: %s", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlWindowRenderer>(new SdlWindowRenderer(renderer, accelerated));
}

void SdlWindowRenderer::setPresentationArea(const std::optional<Rect>& pixels) {
    area_ = pixels;
}

Size SdlWindowRenderer::getPixelSize() const {
    return area_ ? area_->size : SdlRendererBase::getPixelSize();
}

bool SdlWindowRenderer::areaFillsWindow() const {
    int wide = 0;
    int high = 0;
    SDL_GetRendererOutputSize(getSdlRenderer(), &wide, &high);
    return area_ && area_->origin == Point(0, 0) && area_->size == Size(float(wide), float(high));
}

void SdlWindowRenderer::beginFrame(Color4B clearColor) {
    SDL_Renderer* renderer = getSdlRenderer();
    // An area that fills the window leaves no bars, and an opaque frame colour painted over
    // the bar colour is that colour: one clear does both, and a GL driver compiling its
    // shaders on first use is spared the fill's.
    if (!area_ || (clearColor.a == 255 && areaFillsWindow())) {
        SDL_RenderSetViewport(renderer, nullptr);
        SdlRendererBase::beginFrame(clearColor);
        return;
    }
    // A clear ignores the viewport: the whole window first, then the area in the frame's colour.
    SDL_RenderSetViewport(renderer, nullptr);
    SdlRendererBase::beginFrame(kBarColor);
    clearIfPending();
    SDL_Rect viewport{int(area_->origin.x), int(area_->origin.y), int(area_->size.width),
                      int(area_->size.height)};
    SDL_RenderSetViewport(renderer, &viewport);
    SDL_Rect inside{0, 0, viewport.w, viewport.h};
    SDL_SetRenderDrawColor(renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderFillRect(renderer, &inside);
}

void SdlWindowRenderer::endFrame() {
    finishFrame();
    SDL_RenderPresent(getSdlRenderer());
}

void SdlWindowRenderer::onDeviceReset() {
    Texture::forgetRenderer(getSdlRenderer());
    forgetPictures();
}

} // namespace platform
