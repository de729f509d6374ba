/*
 * A wait leaves its target untouched; only its duration counts.
 */
#include "platform/action/DelayTime.h"

namespace platform {

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime();
    action->initWithDuration(duration);
    return autoreleased(action);
}

void DelayTime::update(float /*t*/) {}

DelayTime* DelayTime::reverse() const {
    // Waiting has no direction, so a new wait of equal length serves.
    return create(duration_);
}

} // namespace platform
