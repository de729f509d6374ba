/*
 * Turns dots, segments and polygons into convex outlines in node space and replays them on every
 * draw. The drawing calls all end in addShape, which stores outlines in call order until clear or
 * init empties the list. draw then transforms the stored outlines to pixels, applies the node's
 * displayed opacity and sends them off as one batch, so a fade never alters the stored colours.
 */
#include "platform/scene/DrawNode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/RenderContext.h"

namespace platform {

namespace {

constexpr int kCircleSegments = 24;

std::vector<Point> circle(const Point& centre, float radius) {
    std::vector<Point> outline;
    outline.reserve(kCircleSegments);
    for (int i = 0; i < kCircleSegments; ++i) {
        // Corners lie 15 degrees apart on the circle itself, starting at angle 0; the outline is
        // not closed by repeating the first point.
        float angle = 2 * std::numbers::pi_v<float> * float(i) / kCircleSegments;
        outline.push_back(centre + Point(std::cos(angle), std::sin(angle)) * radius);
    }
    return outline;
}

// The rectangle around a segment, `halfWidth` on each side, stretched by `extend` past each end.
std::vector<Point> thickSegment(const Point& from, const Point& to, float halfWidth, float extend) {
    Point along = to - from;
    float length = along.length();
    // Coinciding ends have no direction to divide out. The empty outline returned here is then
    // dropped by addShape.
    if (length <= 0) {
        return {};
    }
    Point direction = along / length;
    Point normal(-direction.y, direction.x);
    Point start = from - direction * extend;
    Point end = to + direction * extend;
    // From (0, 0) to (10, 0) with halfWidth 2 and no extension, the corners are (0, 2), (0, -2),
    // (10, -2) and (10, 2), in order around the rectangle.
    return {start + normal * halfWidth, start - normal * halfWidth, end - normal * halfWidth,
            end + normal * halfWidth};
}

} // namespace

DrawNode* DrawNode::create() {
    return createWithInit<DrawNode>();
}

bool DrawNode::init() {
    if (!Node::init()) {
        return false;
    }
    shapes_.clear();
    return true;
}

void DrawNode::addShape(std::vector<Point> outline, const Color4F& color) {
    // Keeps the rule that each stored outline has at least three points; shapesBounds relies on it
    // when it reads the first point unchecked.
    if (outline.size() >= 3) {
        shapes_.push_back({std::move(outline), color});
    }
}

void DrawNode::drawDot(const Point& position, float radius, const Color4F& color) {
    if (radius > 0) {
        addShape(circle(position, radius), color);
    }
}

void DrawNode::drawSegment(const Point& from, const Point& to, float radius, const Color4F& color) {
    if (radius <= 0) {
        return;
    }
    // With equal ends the rectangle vanishes and the two dots remain, so the segment shows as a
    // dot.
    addShape(thickSegment(from, to, radius, 0), color);
    drawDot(from, radius, color);
    drawDot(to, radius, color);
}

void DrawNode::drawPolygon(const Point* vertices, int count, const Color4F& fill, float borderWidth,
                           const Color4F& borderColor) {
    if (!vertices || count < 3) {
        return;
    }
    addShape(std::vector<Point>(vertices, vertices + count), fill);
    if (borderWidth <= 0) {
        return;
    }
    // The modulo joins the last corner back to the first. A bordered square is therefore five
    // shapes: the fill, then four edges.
    for (int i = 0; i < count; ++i) {
        // Stretched by the width past each corner so that neighbouring edges meet.
        addShape(thickSegment(vertices[i], vertices[(i + 1) % count], borderWidth, borderWidth),
                 borderColor);
    }
}

void DrawNode::drawPolygon(const std::vector<Point>& vertices, const Color4F& fill,
                           float borderWidth, const Color4F& borderColor) {
    drawPolygon(vertices.data(), int(vertices.size()), fill, borderWidth, borderColor);
}

void DrawNode::clear() {
    shapes_.clear();
}

Rect DrawNode::shapesBounds() const {
    if (shapes_.empty()) {
        return Rect();
    }
    // Starts from a real point, as starting from (0, 0) would stretch the box to the origin for
    // shapes that lie away from it.
    Point low = shapes_.front().outline.front();
    Point high = low;
    for (const Shape& shape : shapes_) {
        for (const Point& p : shape.outline) {
            low = Point(std::min(low.x, p.x), std::min(low.y, p.y));
            high = Point(std::max(high.x, p.x), std::max(high.y, p.y));
        }
    }
    return Rect(low, Size(high.x - low.x, high.y - low.y));
}

void DrawNode::draw(RenderContext& context, const AffineTransform& nodeToPixels) {
    if (shapes_.empty() || !context.renderer) {
        return;
    }
    std::uint8_t opacity = displayedOpacity(this);
    batch_.clear();
    for (const Shape& shape : shapes_) {
        Color4B color = toColor4B(shape.color);
        // Works on a copy of the colour: a shape alpha of 0.5 becomes 128, and a displayed opacity
        // of 128 brings it down to 64.
        color.a = multiplyChannel(color.a, opacity);
        batch_.addConvexPolygon(nodeToPixels, shape.outline.data(), int(shape.outline.size()),
                                color);
    }
    batch_.draw(*context.renderer, nullptr);
}

} // namespace platform
