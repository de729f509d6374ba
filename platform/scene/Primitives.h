#pragma once

#include "platform/core/Color.h"
#include "platform/core/Geometry.h"

namespace platform {

struct RenderContext;

// Lines and points drawn straight away from a node's draw(), in that node's space:
//
//     void Marker::draw(RenderContext& context, const AffineTransform& nodeToPixels) {
//         Primitives pen(context, nodeToPixels);
//         pen.setColor(Color4B{255, 0, 0, 255});
//         pen.setLineWidth(10);
//         pen.drawLine(Point(0, y), Point(width, y));
//         pen.setPointSize(30);
//         pen.drawPoint(Point(x, y));
//     }
//
// Widths and sizes are design points (scaled to pixels with the screen, not with the node).
// A pen starts white, with line width 1 and point size 1.
class Primitives {
public:
    Primitives(RenderContext& context, const AffineTransform& nodeToPixels);

    void setColor(const Color4B& color) { color_ = color; }
    void setColor(const Color4F& color);
    const Color4B& getColor() const { return color_; }
    void setLineWidth(float width) { lineWidth_ = width; }
    float getLineWidth() const { return lineWidth_; }
    void setPointSize(float size) { pointSize_ = size; }
    float getPointSize() const { return pointSize_; }

    void drawLine(const Point& from, const Point& to);
    // A square point of the point size, centred on the point.
    void drawPoint(const Point& point);

private:
    float toPixels(float points) const;

    RenderContext& context_;
    AffineTransform nodeToPixels_;
    Color4B color_{255, 255, 255, 255};
    float lineWidth_ = 1;
    float pointSize_ = 1;
};

} // namespace platform
