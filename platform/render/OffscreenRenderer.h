#pragma once

#include <memory>
#include <string>

#include "platform/render/SdlRendererBase.h"

struct SDL_Surface;

namespace platform {

// Draws in software into a picture of a fixed pixel size; needs no display. Screenshots and
// tests read the finished frame back.
class OffscreenRenderer : public SdlRendererBase {
public:
    // Null (with one log line) for a size that cannot be made.
    static std::unique_ptr<OffscreenRenderer> create(int widthPixels, int heightPixels);
    ~OffscreenRenderer() override;

    void endFrame() override;
    // Writes the frame as PNG; false with one log line when it cannot be written.
    bool savePng(const std::string& path);
    // The drawn pixel at (x, y) from the top-left; transparent black outside.
    Color4B pixelAt(int x, int y);
    SDL_Surface* getSurface() const { return surface_; }

private:
    OffscreenRenderer(SDL_Renderer* renderer, SDL_Surface* surface);
    SDL_Surface* surface_;
};

} // namespace platform
