#pragma once

#include "platform/core/Color.h"
#include "platform/core/Geometry.h"
#include "platform/scene/Node.h"

// The marker of one finger on the mortar's aiming layer, in the finger's colour: the outline of
// the square the mortar will strike, a cross through its middle, and a dot where the finger is.
class TouchPoint : public platform::Node {
public:
    static constexpr float kLineWidth = 4;
    static constexpr float kDotSize = 12;

    // Covers the parent (same content size, anchored at its lower-left corner); not added to it.
    static TouchPoint* touchPointWithParent(platform::Node* parent);

    // Where the finger is, in the parent's space.
    void setTouchPoint(const platform::Point& point) { touchPoint_ = point; }
    const platform::Point& getTouchPoint() const { return touchPoint_; }
    // The square that would be struck, in the parent's space; none: only the dot shows.
    void setStrikeSquare(const platform::Rect& square) { square_ = square; }
    const platform::Rect& getStrikeSquare() const { return square_; }
    void setTouchColor(const platform::Color3B& color) { color_ = color; }
    const platform::Color3B& getTouchColor() const { return color_; }

    void draw(platform::RenderContext& context,
              const platform::AffineTransform& nodeToPixels) override;

protected:
    TouchPoint() = default;
    template <class T, class... Args> friend T* platform::createWithInit(Args&&... args);

private:
    platform::Point touchPoint_;
    platform::Rect square_;
    platform::Color3B color_;
};
