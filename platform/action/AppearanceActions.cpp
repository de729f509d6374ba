/*
 * Interval actions that write a node's opacity, colour or visibility as a function of the fraction
 * t. FadeTo and TintTo read their starting value in startWithTarget, so they continue from
 * whatever the node shows at that moment, while FadeIn and FadeOut use fixed ends and need no
 * start step. Each update computes its value from t alone rather than from the previous frame, so
 * uneven steps do not add up errors.
 */
#include "platform/action/AppearanceActions.h"

#include <cmath>

#include "platform/scene/Node.h"

namespace platform {

namespace {

// To the nearest value, so a fade does not lose a step to rounding.
std::uint8_t blend(std::uint8_t from, std::uint8_t to, float t) {
    // Gives the exact end value, with no arithmetic on the last update.
    if (t >= 1) {
        return to;
    }
    // The bytes are promoted to int, so a falling range works: 255 to 0 at t = 0.25 gives 191.25,
    // stored as 191.
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * t));
}

} // namespace

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    auto* action = new FadeTo();
    action->initWithDuration(duration, opacity);
    return autoreleased(action);
}

bool FadeTo::initWithDuration(float duration, std::uint8_t opacity) {
    to_ = opacity;
    return ActionInterval::initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at start rather than at creation, since earlier actions may have changed the opacity by
    // then.
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) {
        target_->setOpacity(blend(from_, to_, t));
    }
}

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    action->initWithDuration(duration);
    return autoreleased(action);
}

void FadeIn::update(float t) {
    if (target_) {
        target_->setOpacity(blend(0, 255, t));
    }
}

FiniteTimeAction* FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    action->initWithDuration(duration);
    return autoreleased(action);
}

void FadeOut::update(float t) {
    if (target_) {
        target_->setOpacity(blend(255, 0, t));
    }
}

FiniteTimeAction* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

TintTo* TintTo::create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return create(duration, Color3B{red, green, blue});
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* action = new TintTo();
    action->initWithDuration(duration, color);
    return autoreleased(action);
}

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    to_ = color;
    return ActionInterval::initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (target_) {
        target_->setColor(
            {blend(from_.r, to_.r, t), blend(from_.g, to_.g, t), blend(from_.b, to_.b, t)});
    }
}

Blink* Blink::create(float duration, unsigned times) {
    auto* action = new Blink();
    action->initWithDuration(duration, times);
    return autoreleased(action);
}

bool Blink::initWithDuration(float duration, unsigned times) {
    times_ = times;
    return ActionInterval::initWithDuration(duration);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisibility_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target_) {
        return;
    }
    // The zero test also keeps times_ out of the division below.
    if (t >= 1 || times_ == 0) {
        target_->setVisible(originalVisibility_);
        return;
    }
    float slice = 1.0f / static_cast<float>(times_);
    // With 2 blinks a slice is 0.5: t = 0.1 is in the first half and hides the node, t = 0.3 is
    // past 0.25 and shows it.
    target_->setVisible(std::fmod(t, slice) > slice / 2);
}

void Blink::stop() {
    // Must come before the base stop, which clears target_.
    if (target_) {
        target_->setVisible(originalVisibility_);
    }
    ActionInterval::stop();
}

Blink* Blink::reverse() const {
    return create(duration_, times_);
}

} // namespace platform
