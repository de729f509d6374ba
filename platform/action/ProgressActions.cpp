/*
 * Moves a progress timer's percentage in a straight line between two values. startWithTarget
 * checks the node's type once and keeps the result in timer_, which update uses and stop clears.
 * With a node of another type timer_ is null and updates change nothing. ProgressTo finds its
 * starting value when it starts, while ProgressFromTo is given both ends and can therefore build a
 * reverse by swapping them.
 */
#include "platform/action/ProgressActions.h"

#include "platform/core/Log.h"
#include "platform/scene/ProgressTimer.h"

namespace platform {

namespace {

ProgressTimer* progressTimerOf(Node* target) {
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    PLATFORM_ASSERT(timer != nullptr, "a progress action runs on a progress timer");
    return timer;
}

// Going from 20 to 100, a fraction of 0.25 gives 40. At the end the goal itself is returned, so a
// timer sent to 100 is not left a rounding error short, which the exact test for 100 in
// ProgressTo::startWithTarget would miss.
float between(float from, float to, float t) {
    return t >= 1 ? to : from + (to - from) * t;
}

} // namespace

ProgressTo* ProgressTo::create(float duration, float percentage) {
    auto* action = new ProgressTo();
    action->initWithDuration(duration, percentage);
    return autoreleased(action);
}

bool ProgressTo::initWithDuration(float duration, float percentage) {
    to_ = percentage;
    return ActionInterval::initWithDuration(duration);
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    timer_ = progressTimerOf(target);
    from_ = timer_ ? timer_->getPercentage() : 0;
    // This applies whatever the goal is: a full timer sent to 40 climbs from 0 to 40, it does not
    // fall from 100.
    if (from_ == 100) {
        from_ = 0;
    }
}

void ProgressTo::update(float t) {
    if (timer_) {
        timer_->setPercentage(between(from_, to_, t));
    }
}

void ProgressTo::stop() {
    timer_ = nullptr;
    ActionInterval::stop();
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    auto* action = new ProgressFromTo();
    action->initWithDuration(duration, fromPercentage, toPercentage);
    return autoreleased(action);
}

bool ProgressFromTo::initWithDuration(float duration, float fromPercentage, float toPercentage) {
    from_ = fromPercentage;
    to_ = toPercentage;
    return ActionInterval::initWithDuration(duration);
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    timer_ = progressTimerOf(target);
}

void ProgressFromTo::update(float t) {
    if (timer_) {
        timer_->setPercentage(between(from_, to_, t));
    }
}

void ProgressFromTo::stop() {
    timer_ = nullptr;
    ActionInterval::stop();
}

ProgressFromTo* ProgressFromTo::reverse() const {
    return create(duration_, to_, from_);
}

} // namespace platform
