#include "Classes/tools/TouchPoint.h"

#include "platform/scene/Primitives.h"

using platform::Point;

TouchPoint* TouchPoint::touchPointWithParent(platform::Node* parent) {
    TouchPoint* marker = platform::createWithInit<TouchPoint>();
    if (marker) {
        marker->setContentSize(parent->getContentSize());
        marker->setAnchorPoint(Point(0, 0));
    }
    return marker;
}

void TouchPoint::draw(platform::RenderContext& context,
                      const platform::AffineTransform& nodeToPixels) {
    const platform::Size& size = getContentSize();
    platform::Primitives pen(context, nodeToPixels);
    pen.setColor(platform::Color4B{color_.r, color_.g, color_.b, 255});
    pen.setLineWidth(kLineWidth);
    pen.drawLine(Point(0, touchPoint_.y), Point(size.width, touchPoint_.y));
    pen.drawLine(Point(touchPoint_.x, 0), Point(touchPoint_.x, size.height));
    pen.setLineWidth(1);
    pen.setPointSize(kDotSize);
    pen.drawPoint(touchPoint_);
}
