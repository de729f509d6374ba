#pragma once

#include <memory>

#include "platform/render/SdlRendererBase.h"

struct SDL_Window;

namespace platform {

// Draws into a window: accelerated where a GPU is found, otherwise in software.
class SdlWindowRenderer : public SdlRendererBase {
public:
    // Null (with one log line) when the window has no way to draw at all. The window is not
    // owned and must outlive the renderer.
    static std::unique_ptr<SdlWindowRenderer> create(SDL_Window* window);

    void endFrame() override;
    bool isAccelerated() const { return accelerated_; }
    // The GPU dropped its resources: every texture makes its copy again on the next draw.
    void onDeviceReset();

private:
    SdlWindowRenderer(SDL_Renderer* renderer, bool accelerated);
    bool accelerated_;
};

} // namespace platform
