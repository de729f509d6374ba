/*
 * Easings wrap an interval action and bend the fraction it receives. ActionEase keeps the clock,
 * passes start and stop on to the inner action and drives it through update, never through step;
 * each subclass supplies a curve in ease. The reverse methods wrap the inner action's own reverse
 * in a matching curve, and answer null when the inner action has none.
 */
#include "platform/action/EaseActions.h"

#include <cmath>

#include "platform/core/Log.h"

namespace platform {

bool ActionEase::initWithAction(ActionInterval* action) {
    PLATFORM_ASSERT(action != nullptr, "an easing needs an action");
    inner_ = action;
    return initWithDuration(action ? action->getDuration() : 0);
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_) {
        // Set before the inner start, so that a stop reached from inside that start is still
        // passed on. Clearing it in stop gives the inner action one stop for each start.
        innerRunning_ = true;
        inner_->startWithTarget(target);
    }
}

void ActionEase::update(float t) {
    if (!innerRunning_) {
        return;
    }
    // The ends bypass the curve, so the inner action gets exactly 0 or 1 whatever the rate or
    // rounding.
    if (t <= 0 || t >= 1) {
        inner_->update(t <= 0 ? 0.0f : 1.0f);
    } else {
        inner_->update(ease(t));
    }
}

void ActionEase::stop() {
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

ActionInterval* ActionEase::reversedInner() const {
    FiniteTimeAction* back = inner_ ? inner_->reverse() : nullptr;
    auto* interval = dynamic_cast<ActionInterval*>(back);
    // A null reverse passes quietly here; only a reverse that is not an interval is reported, and
    // it also answers null.
    PLATFORM_ASSERT(back == nullptr || interval != nullptr, "an easing reverses intervals only");
    return interval;
}

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    rate_ = rate;
    return ActionEase::initWithAction(action);
}

namespace {

template <class T> T* createEase(ActionInterval* action) {
    auto* ease = new T();
    ease->initWithAction(action);
    return autoreleased(ease);
}

template <class T> T* createRateEase(ActionInterval* action, float rate) {
    auto* ease = new T();
    ease->initWithAction(action, rate);
    return autoreleased(ease);
}

} // namespace

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    return createRateEase<EaseIn>(action, rate);
}

float EaseIn::ease(float t) const {
    // At rate 2, t = 0.5 gives 0.25, a slow start.
    return std::pow(t, rate_);
}

EaseIn* EaseIn::reverse() const {
    ActionInterval* back = reversedInner();
    // Rate 2 becomes 0.5, which turns the slow start into a fast one.
    return back ? create(back, 1 / rate_) : nullptr;
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    return createRateEase<EaseOut>(action, rate);
}

float EaseOut::ease(float t) const {
    // At rate 2, t = 0.25 gives 0.5, a fast start.
    return std::pow(t, 1 / rate_);
}

EaseOut* EaseOut::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? create(back, 1 / rate_) : nullptr;
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    return createRateEase<EaseInOut>(action, rate);
}

// Each half is the power curve at half size, the second one mirrored. At rate 2, t = 0.25 gives
// 0.125 and t = 0.75 gives 0.875.
float EaseInOut::ease(float t) const {
    t *= 2;
    if (t < 1) {
        return 0.5f * std::pow(t, rate_);
    }
    return 1.0f - 0.5f * std::pow(2 - t, rate_);
}

EaseInOut* EaseInOut::reverse() const {
    ActionInterval* back = reversedInner();
    // The curve is symmetric about its midpoint, so the rate is kept.
    return back ? create(back, rate_) : nullptr;
}

// The factor is 2.75 squared, which makes neighbouring arcs meet at 1: the first reaches it at t =
// 1 / 2.75. At t = 0.5 the second arc gives 0.015625 + 0.75 = 0.765625. Changing one constant
// alone would leave a jump between arcs.
float bounceEaseOut(float t) {
    // Four parabolic arcs, each a quarter as high as the one before.
    constexpr float k = 7.5625f;
    if (t < 1 / 2.75f) {
        return k * t * t;
    }
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    return createEase<EaseBounceOut>(action);
}

float EaseBounceOut::ease(float t) const {
    return bounceEaseOut(t);
}

ActionEase* EaseBounceOut::reverse() const {
    ActionInterval* back = reversedInner();
    // The two bounce curves mirror each other, so reversing swaps one for the other.
    return back ? EaseBounceIn::create(back) : nullptr;
}

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) {
    return createEase<EaseBounceIn>(action);
}

float EaseBounceIn::ease(float t) const {
    // The bounce out turned around in both time and value: t = 0.5 gives 1 - 0.765625 = 0.234375.
    return 1 - bounceEaseOut(1 - t);
}

ActionEase* EaseBounceIn::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseBounceOut::create(back) : nullptr;
}

EaseBounceInOut* EaseBounceInOut::create(ActionInterval* action) {
    return createEase<EaseBounceInOut>(action);
}

float EaseBounceInOut::ease(float t) const {
    if (t < 0.5f) {
        // Bounce in squeezed into the first half: t = 0.25 gives 0.234375 * 0.5, about 0.117.
        return (1 - bounceEaseOut(1 - t * 2)) * 0.5f;
    }
    // Bounce out fills the upper half: t = 0.75 gives 0.765625 * 0.5 + 0.5, about 0.883.
    return bounceEaseOut(t * 2 - 1) * 0.5f + 0.5f;
}

EaseBounceInOut* EaseBounceInOut::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? create(back) : nullptr;
}

} // namespace platform
