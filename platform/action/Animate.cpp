/*
 * Maps the fraction of an interval to a frame index and puts that frame on the sprite. The
 * duration is fixed when the animation is given, while frames and loops are read again on each
 * update. The sprite is held only between start and stop, so an update outside a run does nothing.
 */
#include "platform/action/Animate.h"

#include <algorithm>
#include <cmath>

#include "platform/action/Animation.h"
#include "platform/core/Log.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/SpriteFrame.h"

namespace platform {

namespace {

unsigned loopsOf(const Animation& animation) {
    return std::max(animation.getLoops(), 1u);
}

// Lets a step that lands on a frame boundary up to rounding show the next frame.
constexpr double kFrameTolerance = 1e-4;

} // namespace

Animate* Animate::create(Animation* animation) {
    auto* action = new Animate();
    action->initWithAnimation(animation);
    return autoreleased(action);
}

bool Animate::initWithAnimation(Animation* animation) {
    PLATFORM_ASSERT(animation != nullptr, "an animate needs an animation");
    animation_ = animation;
    float duration =
        animation ? animation->getDuration() * static_cast<float>(loopsOf(*animation)) : 0;
    return initWithDuration(duration);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    PLATFORM_ASSERT(sprite_ != nullptr, "a frame animation runs on a sprite");
    frameShown_ = false;
    originalFrame_ = nullptr;
    if (sprite_ && animation_ && animation_->getRestoreOriginalFrame()) {
        // Taken at start because the first update replaces it.
        originalFrame_ = sprite_->displayFrame();
    }
}

void Animate::update(float t) {
    if (!sprite_ || !animation_ || animation_->getFrameCount() == 0) {
        return;
    }
    const std::size_t count = animation_->getFrameCount();
    // At t = 1 the position is a whole number, whose fraction of 0 would give frame 0, so the end
    // picks the last frame directly.
    std::size_t frame = count - 1;
    if (t < 1) {
        const double position = static_cast<double>(t) * loopsOf(*animation_);
        const double inLoop = position - std::floor(position);
        // With 4 frames and 2 loops, t = 0.625 gives position 1.25, inLoop 0.25 and frame 1. The
        // min is needed because the tolerance can lift the end of a loop to count.
        frame = std::min(count - 1, static_cast<std::size_t>(inLoop * count + kFrameTolerance));
    }
    // The flag forces the first frame of a new run, since shownFrame_ still holds the index from
    // the previous one.
    if (!frameShown_ || frame != shownFrame_) {
        frameShown_ = true;
        shownFrame_ = frame;
        sprite_->setDisplayFrame(animation_->getFrames()[frame].get());
    }
}

void Animate::stop() {
    if (sprite_ && originalFrame_) {
        sprite_->setDisplayFrame(originalFrame_.get());
    }
    sprite_ = nullptr;
    originalFrame_ = nullptr;
    ActionInterval::stop();
}

} // namespace platform
