/*
 * Draws one finger's aiming marker from the point, square and colour that the mortar layer sets on
 * it. The node holds no touch logic: the layer updates it as the finger moves, and draw uses the
 * latest values.
 */
#include "Classes/tools/TouchPoint.h"

#include "platform/scene/Primitives.h"

using platform::Point;

TouchPoint* TouchPoint::touchPointWithParent(platform::Node* parent) {
    TouchPoint* marker = platform::createWithInit<TouchPoint>();
    if (marker) {
        marker->setContentSize(parent->getContentSize());
        // Anchoring at the corner lets points given in the parent's space be drawn without an
        // offset.
        marker->setAnchorPoint(Point(0, 0));
    }
    return marker;
}

void TouchPoint::draw(platform::RenderContext& context,
                      const platform::AffineTransform& nodeToPixels) {
    platform::Primitives pen(context, nodeToPixels);
    pen.setColor(platform::Color4B{color_.r, color_.g, color_.b, 255});
    if (square_.size.width > 0 && square_.size.height > 0) {
        const float left = square_.getMinX(), right = square_.getMaxX();
        const float bottom = square_.getMinY(), top = square_.getMaxY();
        pen.setLineWidth(kLineWidth);
        pen.drawLine(Point(left, bottom), Point(right, bottom));
        pen.drawLine(Point(right, bottom), Point(right, top));
        pen.drawLine(Point(right, top), Point(left, top));
        pen.drawLine(Point(left, top), Point(left, bottom));
        pen.drawLine(Point(left, square_.getMidY()), Point(right, square_.getMidY()));
        pen.drawLine(Point(square_.getMidX(), bottom), Point(square_.getMidX(), top));
        pen.setLineWidth(1);
    }
    // Drawn after the lines, so the dot stays visible where it crosses them.
    pen.setPointSize(kDotSize);
    pen.drawPoint(touchPoint_);
}
