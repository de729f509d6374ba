/*
 * Holds the frames and timing that an Animate reads; it has no clock and keeps no playing state,
 * only the list and its settings.
 */
#include "platform/action/Animation.h"

#include "platform/action/Action.h"
#include "platform/core/Log.h"
#include "platform/scene/SpriteFrame.h"

namespace platform {

Animation* Animation::create() {
    return autoreleased(new Animation());
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned loops) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) {
        animation->addSpriteFrame(frame);
    }
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    PLATFORM_ASSERT(frame != nullptr, "an animation frame must not be null");
    if (frame) {
        frames_.emplace_back(frame);
    }
}

float Animation::getDuration() const {
    // Three frames at 0.2 seconds give 0.6; loops are left out, and Animate multiplies by them.
    return delayPerUnit_ * static_cast<float>(frames_.size());
}

} // namespace platform
