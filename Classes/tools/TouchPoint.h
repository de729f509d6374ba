#pragma once

#include "platform/core/Color.h"
#include "platform/core/Geometry.h"
#include "platform/scene/Node.h"

// The marker of one finger on the mortar's aiming layer: a horizontal and a vertical line across
// the whole parent through the finger, and a square dot on it, in the finger's colour.
class TouchPoint : public platform::Node {
public:
    static constexpr float kLineWidth = 10;
    static constexpr float kDotSize = 30;

    // Covers the parent (same content size, anchored at its lower-left corner); not added to it.
    static TouchPoint* touchPointWithParent(platform::Node* parent);

    // Where the finger is, in the parent's space.
    void setTouchPoint(const platform::Point& point) { touchPoint_ = point; }
    const platform::Point& getTouchPoint() const { return touchPoint_; }
    void setTouchColor(const platform::Color3B& color) { color_ = color; }
    const platform::Color3B& getTouchColor() const { return color_; }

    void draw(platform::RenderContext& context,
              const platform::AffineTransform& nodeToPixels) override;

protected:
    TouchPoint() = default;
    template <class T, class... Args> friend T* platform::createWithInit(Args&&... args);

private:
    platform::Point touchPoint_;
    platform::Color3B color_;
};
