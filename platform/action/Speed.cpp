/*
 * Passes steps on to an inner action with their time multiplied by a factor, and shares its start
 * and stop. With no inner action it does nothing and counts as done at once.
 */
#include "platform/action/Speed.h"

#include "platform/core/Log.h"

namespace platform {

Speed* Speed::create(Action* action, float speed) {
    auto* wrapper = new Speed();
    wrapper->initWithAction(action, speed);
    return autoreleased(wrapper);
}

bool Speed::initWithAction(Action* action, float speed) {
    PLATFORM_ASSERT(action != nullptr, "a speed control needs an action");
    inner_ = action;
    speed_ = speed;
    return action != nullptr;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    stepped_ = false;
    if (inner_) {
        inner_->startWithTarget(target);
    }
}

void Speed::step(float dt) {
    const float scaled = dt * speed_;
    // At speed 2 a step of 0.1 becomes 0.2. A speed of 0 or below passes nothing on, so the inner
    // action holds its place and does not run backwards.
    if (inner_ && target_ && scaled > 0) {
        stepped_ = true;
        inner_->step(scaled);
    }
}

bool Speed::isDone() const {
    return !inner_ || (stepped_ && inner_->isDone());
}

void Speed::stop() {
    // Without a target there is no run to end, so the inner action is left alone.
    if (inner_ && target_) {
        inner_->stop();
    }
    Action::stop();
}

Speed* Speed::reverse() const {
    auto* finite = dynamic_cast<FiniteTimeAction*>(inner_.get());
    PLATFORM_ASSERT(finite != nullptr, "only an action of known duration has a reverse");
    FiniteTimeAction* back = finite ? finite->reverse() : nullptr;
    return back ? create(back, speed_) : nullptr;
}

} // namespace platform
