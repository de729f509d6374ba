#pragma once

#include <memory>
#include <optional>

#include "platform/render/SdlRendererBase.h"

struct SDL_Window;

namespace platform {

// Draws into a window: accelerated where a graphics device is found, otherwise in software
// (SDL's own renderer into the window's pixels, with no GL at all).
class SdlWindowRenderer : public SdlRendererBase {
public:
    // Null (with one log line) when the window has no way to draw at all. The window is not
    // owned and must outlive the renderer.
    static std::unique_ptr<SdlWindowRenderer> create(SDL_Window* window);

    // With a presentation area, the window outside it is cleared to the bar colour and every
    // frame is drawn inside it: coordinates and clip rectangles count from its top-left
    // corner, `getPixelSize` is its size, and nothing reaches the bars.
    void beginFrame(Color4B clearColor) override;
    void endFrame() override;
    Size getPixelSize() const override;
    // In window pixels; none draws over the whole window.
    void setPresentationArea(const std::optional<Rect>& pixels);
    bool isAccelerated() const { return accelerated_; }
    // The GPU dropped its resources: every texture makes its copy again on the next draw.
    void onDeviceReset();

private:
    SdlWindowRenderer(SDL_Renderer* renderer, bool accelerated);
    bool areaFillsWindow() const;
    void beginKeptFrame(Color4B clearColor);
    bool accelerated_;
    std::optional<Rect> area_;
    // Whether the window outside the area holds the bars since the area was last set.
    bool barsDrawn_ = false;
};

} // namespace platform
