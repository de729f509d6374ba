/*
 * Draws a rectangular part of a sprite, chosen by percentage. The setters clamp and store their
 * values, and visibleFraction() derives the shown rectangle from them on demand, so no order is
 * needed among them. draw() applies that rectangle to both the sprite's quad and its texture
 * region, so the picture is cut off rather than squeezed.
 */
#include "platform/scene/ProgressTimer.h"

#include <algorithm>

#include "platform/render/RenderContext.h"
#include "platform/scene/NodeCreation.h"

namespace platform {

namespace {

// The shown span on one axis: `shown` of the whole, placed around the midpoint and pushed back
// inside 0..1.
std::pair<float, float> spanAround(float midpoint, float shown) {
    // With midpoint 0.9 and shown 0.4 the span starts as 0.7..1.1 and is pushed back to 0.6..1,
    // keeping its length.
    float low = midpoint - shown / 2;
    float high = midpoint + shown / 2;
    if (low < 0) {
        high -= low;
        low = 0;
    }
    if (high > 1) {
        low -= high - 1;
        high = 1;
    }
    // As `shown` is at most 1, low can fall below 0 here only by rounding.
    return {std::max(low, 0.0f), high};
}

float lerp(float from, float to, float t) {
    return from + (to - from) * t;
}

} // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return autoreleasedIfInitialised(
        new ProgressTimer(), [&](ProgressTimer& timer) { return timer.initWithSprite(sprite); });
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Point(0.5f, 0.5f));
    type_ = ProgressTimerType::Bar;
    percentage_ = 0;
    midpoint_ = Point(0.5f, 0.5f);
    barChangeRate_ = Point(1, 1);
    // A null sprite is accepted: the timer then has an empty size and draws nothing.
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    // The size is taken once, so a sprite that changes size later must be set again.
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Point& midpoint) {
    midpoint_ = Point(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
}

void ProgressTimer::setBarChangeRate(const Point& rate) {
    barChangeRate_ = Point(std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f));
}

Rect ProgressTimer::visibleFraction() const {
    float alpha = percentage_ / 100;
    // Rate 0.5 at 50 percent shows 0.5 + 0.5 * 0.5 = 0.75 of the axis; at 0 percent half of it
    // still shows.
    float shownX = (1 - barChangeRate_.x) + alpha * barChangeRate_.x;
    float shownY = (1 - barChangeRate_.y) + alpha * barChangeRate_.y;
    auto [minX, maxX] = spanAround(midpoint_.x, shownX);
    auto [minY, maxY] = spanAround(midpoint_.y, shownY);
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

void ProgressTimer::draw(RenderContext& context, const AffineTransform& nodeToPixels) {
    if (!sprite_ || !sprite_->getTexture() || !context.renderer) {
        return;
    }
    Rect shown = visibleFraction();
    if (shown.size.width <= 0 || shown.size.height <= 0) {
        return;
    }
    Rect quad = sprite_->quadRect();
    TextureRegion whole = sprite_->textureRegion();
    Rect local(quad.getMinX() + shown.getMinX() * quad.size.width,
               quad.getMinY() + shown.getMinY() * quad.size.height,
               shown.size.width * quad.size.width, shown.size.height * quad.size.height);
    // y up in node space, v down in the texture: fraction 0 is the region's bottom.
    TextureRegion part{lerp(whole.left, whole.right, shown.getMinX()),
                       lerp(whole.bottom, whole.top, shown.getMaxY()),
                       lerp(whole.left, whole.right, shown.getMaxX()),
                       lerp(whole.bottom, whole.top, shown.getMinY())};

    // The sprite's own colour and opacity are multiplied by what the timer displays, since the
    // sprite gets nothing from the timer as a parent.
    Color3B color = multiplyColor(sprite_->getColor(), displayedColor(this));
    Color4B vertexColor{color.r, color.g, color.b,
                        multiplyChannel(sprite_->getOpacity(), displayedOpacity(this))};
    batch_.clear();
    batch_.addQuad(nodeToPixels, local, part, vertexColor);
    batch_.draw(*context.renderer, sprite_->getTexture());
}

} // namespace platform
