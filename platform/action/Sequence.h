#pragma once

#include <cstddef>
#include <vector>

#include "platform/action/ActionInterval.h"
#include "platform/core/RefPtr.h"

namespace platform {

// Runs actions one after another; it lasts the sum of their durations. Time carries over: the
// part of a step that goes past the end of one action is given to the next, and instant
// actions after it run in that same step, so long chains do not drift from the frame clock.
// Each action is started when its turn comes, so it sees the target as the ones before left it.
// An empty sequence finishes on its first step.
class Sequence : public ActionInterval {
public:
    // Null entries are reported and left out.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... More> static Sequence* create(FiniteTimeAction* first, More*... more) {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    // Stops the action under way, if any.
    void stop() override;
    // The reverses in the opposite order; null if one of them has none.
    Sequence* reverse() const override;

    std::size_t getActionCount() const { return actions_.size(); }

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> ends_; // when each action ends, from the start of the sequence
    std::size_t current_ = 0;  // the first action not finished
    bool currentStarted_ = false;
};

} // namespace platform
