#pragma once

#include "platform/core/RefPtr.h"
#include "platform/scene/ColorCascade.h"
#include "platform/scene/Node.h"
#include "platform/scene/QuadBatch.h"
#include "platform/scene/Sprite.h"

namespace platform {

enum class ProgressTimerType {
    // A rectangle of the sprite that grows with the percentage (the only kind the game uses).
    Bar,
};

// Shows part of a sprite by a percentage from 0 to 100. For a bar, the midpoint is where the
// shown part grows from (fractions of the sprite's size; on an edge it grows away from that
// edge, inside it grows both ways) and the change rate says how much each axis follows the
// percentage (0: always whole, 1: fully). So midpoint (0, 0) with rate (1, 0) fills from the
// left edge, and midpoint (0, 1) with rate (0, 1) from the top edge downwards.
//
// The sprite is not a child: the timer draws it, with its frame, flips, colour and opacity
// under the timer's own transform. Anchor (0.5, 0.5); content size = the sprite's.
class ProgressTimer : public Node, public ColorCascade {
public:
    // Midpoint (0.5, 0.5), change rate (1, 1), percentage 0.
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    void setType(ProgressTimerType type) { type_ = type; }
    ProgressTimerType getType() const { return type_; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    // Each coordinate clamped to 0..1.
    void setMidpoint(const Point& midpoint);
    const Point& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Point& rate);
    const Point& getBarChangeRate() const { return barChangeRate_; }

    // The shown part of the sprite's quad in fractions (0..1, y up) of that quad.
    Rect visibleFraction() const;

    void draw(RenderContext& context, const AffineTransform& nodeToPixels) override;

protected:
    ProgressTimer() = default;

private:
    RefPtr<Sprite> sprite_;
    ProgressTimerType type_ = ProgressTimerType::Bar;
    float percentage_ = 0;
    Point midpoint_{0.5f, 0.5f};
    Point barChangeRate_{1, 1};
    QuadBatch batch_;
};

} // namespace platform
