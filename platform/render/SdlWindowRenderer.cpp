#include "platform/render/SdlWindowRenderer.h"

#include <SDL.h>

#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/Log.h"
#include "platform/render/GpuDevice.h"

namespace platform {

namespace {
// The bars beside a presented area.
constexpr Color4B kBarColor{0, 0, 0, 255};

#ifdef __EMSCRIPTEN__
// A page's canvas forgets its drawing once the browser has shown it, unless asked to keep it;
// SDL does not ask. The context made here first is the one SDL then gets for the canvas.
// SDL sets the canvas's size on every resize of the page, which blanks it even at the same
// size, and then tells of a resize only when the size changed: the page's resizes are heard
// here.
void askCanvasToKeepItsDrawing() {
    EM_ASM({
        const canvas = Module["canvas"];
        if (canvas && canvas.getContext) {
            Module["canvasBlanked"] = true;
            window.addEventListener(
                "resize", function() { Module["canvasBlanked"] = true; });
            canvas.getContext("webgl", {
                alpha : false,
                depth : true,
                stencil : false,
                antialias : false,
                preserveDrawingBuffer : true
            });
        }
    });
}

// Whether the canvas may have been blanked since the last frame; asking forgets it.
bool canvasBlanked() {
    return EM_ASM_INT({
               const blanked = Module["canvasBlanked"];
               Module["canvasBlanked"] = false;
               return blanked ? 1 : 0;
           }) != 0;
}

bool canvasKeepsItsDrawing() {
    return EM_ASM_INT({
               const canvas = Module["canvas"];
               const context = canvas && canvas.getContext && canvas.getContext("webgl");
               const given = context && context.getContextAttributes();
               return given && given.preserveDrawingBuffer ? 1 : 0;
           }) != 0;
}
#endif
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
#ifdef __EMSCRIPTEN__
    askCanvasToKeepItsDrawing();
#endif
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
    auto made = std::unique_ptr<SdlWindowRenderer>(new SdlWindowRenderer(renderer, accelerated));
#ifdef __EMSCRIPTEN__
    // A window's back buffer holds nothing certain after presenting; a canvas that keeps its
    // drawing holds the last frame.
    made->setKeepsFrame(accelerated && canvasKeepsItsDrawing());
#endif
    return made;
}

void SdlWindowRenderer::setPresentationArea(const std::optional<Rect>& pixels) {
    area_ = pixels;
    // A resized canvas starts blank, even at the same size.
    barsDrawn_ = false;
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
    if (keepsFrame()) {
        beginKeptFrame(clearColor);
        return;
    }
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

// The bars stay from the frame that drew them, and the frame's own clear keeps to the area:
// only a new area (or a lost drawing) clears the window.
void SdlWindowRenderer::beginKeptFrame(Color4B clearColor) {
    SDL_Renderer* renderer = getSdlRenderer();
    SDL_RenderSetViewport(renderer, nullptr);
#ifdef __EMSCRIPTEN__
    if (canvasBlanked()) {
        barsDrawn_ = false;
    }
#endif
    if (!barsDrawn_) {
        SDL_SetRenderDrawColor(renderer, kBarColor.r, kBarColor.g, kBarColor.b, kBarColor.a);
        SDL_RenderClear(renderer);
        forgetKeptFrame();
        barsDrawn_ = true;
    }
    if (area_) {
        const SDL_Rect viewport{int(area_->origin.x), int(area_->origin.y), int(area_->size.width),
                                int(area_->size.height)};
        SDL_RenderSetViewport(renderer, &viewport);
    }
    // As drawn whole: a translucent frame colour is painted over the bar colour in an area.
    setClearBacking(area_ && clearColor.a < 255 ? std::optional<Color4B>(kBarColor) : std::nullopt);
    SdlRendererBase::beginFrame(clearColor);
}

void SdlWindowRenderer::endFrame() {
    // Sends the last gathered triangles, which would otherwise miss this present.
    finishFrame();
    SDL_RenderPresent(getSdlRenderer());
}

void SdlWindowRenderer::onDeviceReset() {
    Texture::forgetRenderer(getSdlRenderer());
    forgetPictures();
    barsDrawn_ = false;
}

} // namespace platform
