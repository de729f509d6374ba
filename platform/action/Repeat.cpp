/*
 * Runs one inner action in rounds, each made of a start, updates, a final update(1) and a stop;
 * innerRunning_ tells whether a start still awaits its stop. Repeat works out its place from the
 * overall fraction and finished_, while RepeatForever adds up frame time in elapsed_. A call into
 * the inner action can stop the outer one and clear target_, so target_ is tested again before
 * going on.
 */
#include "platform/action/Repeat.h"

#include "platform/core/Log.h"

namespace platform {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* repeat = new Repeat();
    repeat->initWithAction(action, times);
    return autoreleased(repeat);
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned times) {
    PLATFORM_ASSERT(action != nullptr, "a repeat needs an action");
    inner_ = action;
    // Without an action the count is 0, so the loop in update never reaches the null inner_.
    times_ = action ? times : 0;
    return initWithDuration(action ? action->getDuration() * static_cast<float>(times) : 0);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_ = 0;
    innerRunning_ = false;
}

void Repeat::update(float t) {
    const double length = inner_ ? inner_->getDuration() : 0;
    // An inner action of 2 seconds run 3 times has a duration of 6. If t jumps to 0.75, time is
    // 4.5: the rounds ending at 2 and 4 finish in this call, and the third gets (4.5 - 4) / 2 =
    // 0.25.
    const double time = t >= 1 ? length * times_ : static_cast<double>(t) * duration_;
    // Any call into the inner action may stop this one; then it goes no further.
    while (target_ && finished_ < times_) {
        if (!innerRunning_) {
            innerRunning_ = true;
            inner_->startWithTarget(target_);
            if (!target_) {
                return;
            }
        }
        const double start = length * finished_;
        // A zero length fails the first test, which avoids the division and lets the remaining
        // rounds run in this call. The tolerance ends a round whose time is only a rounding error
        // short.
        if (length > 0 && time + kTimeTolerance < start + length) {
            inner_->update(clampFraction((time - start) / length));
            return;
        }
        inner_->update(1.0f);
        if (!target_) {
            return;
        }
        // The round is closed before stop is called, so if that call stops this repeat too, the
        // inner action is not stopped twice.
        innerRunning_ = false;
        ++finished_;
        inner_->stop();
    }
}

void Repeat::stop() {
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = inner_ ? inner_->reverse() : nullptr;
    return back ? create(back, times_) : nullptr;
}

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    auto* repeat = new RepeatForever();
    repeat->initWithAction(action);
    return autoreleased(repeat);
}

bool RepeatForever::initWithAction(FiniteTimeAction* action) {
    PLATFORM_ASSERT(action != nullptr, "a repeat needs an action");
    inner_ = action;
    return action != nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    innerRunning_ = false;
    if (inner_) {
        innerRunning_ = true;
        inner_->startWithTarget(target);
    }
}

void RepeatForever::step(float dt) {
    if (!inner_ || !target_) {
        return;
    }
    const double length = inner_->getDuration();
    // One round per step: with a length of 0 the loop below would not end by itself.
    if (length <= 0) {
        finishRound();
        return;
    }
    elapsed_ += dt;
    while (target_ && elapsed_ + ActionInterval::kTimeTolerance >= length) {
        // The surplus goes to the next round: with a length of 1, an elapsed time of 1.25 leaves
        // 0.25. The tolerance can end a round slightly early, and then 0 is used so that elapsed_
        // does not turn negative.
        elapsed_ = elapsed_ > length ? elapsed_ - length : 0;
        finishRound();
    }
    if (target_ && innerRunning_) {
        inner_->update(clampFraction(elapsed_ / length));
    }
}

void RepeatForever::finishRound() {
    if (!innerRunning_) {
        innerRunning_ = true;
        inner_->startWithTarget(target_);
        if (!target_) {
            return;
        }
    }
    inner_->update(1.0f);
    if (!target_) {
        return;
    }
    innerRunning_ = false;
    inner_->stop();
    if (!target_) {
        return;
    }
    // The next round starts at once, so step can give it the time carried over.
    innerRunning_ = true;
    inner_->startWithTarget(target_);
}

void RepeatForever::stop() {
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
    Action::stop();
}

} // namespace platform
