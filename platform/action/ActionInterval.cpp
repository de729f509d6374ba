/*
 * Turns elapsed seconds into the fraction that update receives, and restarts the clock on each
 * start so that one action object can run again.
 */
#include "platform/action/ActionInterval.h"

#include <algorithm>

namespace platform {

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(duration, 0.0f);
    elapsed_ = 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

bool ActionInterval::isDone() const {
    return elapsed_ + kTimeTolerance >= duration_;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // Asking isDone first also keeps a zero duration out of the division.
    update(isDone() ? 1.0f : clampFraction(elapsed_ / duration_));
}

float clampFraction(double t) {
    return static_cast<float>(std::clamp(t, 0.0, 1.0));
}

} // namespace platform
