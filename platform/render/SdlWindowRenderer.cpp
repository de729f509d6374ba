#include "platform/render/SdlWindowRenderer.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace platform {

SdlWindowRenderer::SdlWindowRenderer(SDL_Renderer* renderer, bool accelerated)
    : SdlRendererBase(renderer), accelerated_(accelerated) {}

std::unique_ptr<SdlWindowRenderer> SdlWindowRenderer::create(SDL_Window* window) {
    if (!window) {
        return nullptr;
    }
    bool accelerated = true;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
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

void SdlWindowRenderer::endFrame() {
    finishFrame();
    SDL_RenderPresent(getSdlRenderer());
}

void SdlWindowRenderer::onDeviceReset() {
    Texture::forgetRenderer(getSdlRenderer());
    forgetPictures();
}

} // namespace platform
