/*
 * Maps lines and points from node space to pixels and passes them at once to the renderer; without
 * a renderer, drawing does nothing.
 */
#include "platform/scene/Primitives.h"

#include <cmath>

#include "platform/render/RenderContext.h"
#include "platform/scene/ColorCascade.h"

namespace platform {

Primitives::Primitives(RenderContext& context, const AffineTransform& nodeToPixels)
    : context_(context), nodeToPixels_(nodeToPixels) {}

void Primitives::setColor(const Color4F& color) {
    color_ = toColor4B(color);
}

// The root of the determinant is the geometric mean of the two axis scales: with scales 2 and 8, a
// width of 3 becomes 12 pixels.
float Primitives::toPixels(float points) const {
    const AffineTransform& t = context_.designToPixels;
    return points * std::sqrt(std::fabs(t.a * t.d - t.b * t.c));
}

void Primitives::drawLine(const Point& from, const Point& to) {
    if (context_.renderer) {
        context_.renderer->drawLine(nodeToPixels_.apply(from), nodeToPixels_.apply(to), color_,
                                    toPixels(lineWidth_));
    }
}

void Primitives::drawPoint(const Point& point) {
    if (context_.renderer) {
        context_.renderer->drawPoint(nodeToPixels_.apply(point), color_, toPixels(pointSize_));
    }
}

} // namespace platform
