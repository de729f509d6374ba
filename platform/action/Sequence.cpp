#include "platform/action/Sequence.h"

#include "platform/core/Log.h"

namespace platform {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence();
    sequence->initWithActions(actions);
    return autoreleased(sequence);
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    actions_.clear();
    ends_.clear();
    double end = 0;
    for (FiniteTimeAction* action : actions) {
        PLATFORM_ASSERT(action != nullptr, "a sequence cannot hold a null action");
        if (action) {
            end += action->getDuration();
            actions_.emplace_back(action);
            ends_.push_back(end);
        }
    }
    return initWithDuration(static_cast<float>(end));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

// Every call into a child may stop this sequence (a callback that stops its node's actions or
// removes the node): after each one, a sequence that lost its target goes no further.
void Sequence::update(float t) {
    const double total = ends_.empty() ? 0 : ends_.back();
    const double time = t >= 1 ? total : t * total;
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_].get();
        if (!currentStarted_) {
            currentStarted_ = true;
            action->startWithTarget(target_);
            if (!target_) {
                return;
            }
        }
        const double start = current_ == 0 ? 0 : ends_[current_ - 1];
        const double end = ends_[current_];
        if (time + kTimeTolerance < end) {
            action->update(clampFraction((time - start) / (end - start)));
            return;
        }
        action->update(1.0f);
        if (!target_) {
            return;
        }
        // Moved on before stop, so a stop that stops this sequence does not stop it again.
        currentStarted_ = false;
        ++current_;
        action->stop();
    }
}

void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) {
        currentStarted_ = false;
        actions_[current_]->stop();
    }
    ActionInterval::stop();
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* back = (*it)->reverse();
        if (!back) {
            return nullptr;
        }
        reversed.push_back(back);
    }
    return create(reversed);
}

} // namespace platform
