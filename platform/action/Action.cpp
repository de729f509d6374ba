/*
 * Supplies the defaults that concrete actions build on: the target is remembered and forgotten,
 * the action is done at once, stepping does nothing and no reverse exists.
 */
#include "platform/action/Action.h"

#include "platform/core/Log.h"

namespace platform {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

bool Action::isDone() const {
    return true;
}

void Action::step(float /*dt*/) {}

void Action::update(float /*t*/) {}

FiniteTimeAction* FiniteTimeAction::reverse() const {
    PLATFORM_ASSERT(false, "this action has no reverse");
    return nullptr;
}

} // namespace platform
