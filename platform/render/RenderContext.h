#pragma once

#include "platform/core/Geometry.h"
#include "platform/render/Renderer.h"

namespace platform {

// What a draw pass carries down the scene graph: where to draw, and how design points map to
// drawable pixels (design space is y up with the origin bottom-left; pixels are y down).
struct RenderContext {
    Renderer* renderer = nullptr;
    AffineTransform designToPixels;

    // Stretches a design area of `design` points over `pixels` exactly (no borders, no kept
    // aspect ratio), flipping y.
    static AffineTransform exactFit(Size design, Size pixels) {
        AffineTransform t;
        t.a = design.width > 0 ? pixels.width / design.width : 1;
        t.d = design.height > 0 ? -pixels.height / design.height : -1;
        t.ty = pixels.height;
        return t;
    }
};

} // namespace platform
