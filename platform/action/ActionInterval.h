#pragma once

#include "platform/action/Action.h"

namespace platform {

// An action that lasts a fixed time. Each step adds dt to the elapsed time and calls
// update(elapsed / duration); the step that reaches the duration calls update(1) exactly and
// ends the action. A zero duration finishes on the first step.
//
// Game actions derive from this: call initWithDuration from their `create`, override
// startWithTarget (call the base first), update(t) and stop (call the base last, since the
// target is forgotten there). See platform/action/README.md.
class ActionInterval : public FiniteTimeAction {
public:
    // Times closer than this to an end count as reaching it, so that rounding of the frame
    // steps never costs a whole extra frame.
    static constexpr double kTimeTolerance = 1e-6;

    // A negative duration counts as 0.
    bool initWithDuration(float duration);
    float getElapsed() const { return static_cast<float>(elapsed_); }

    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;

protected:
    ActionInterval() = default;

private:
    double elapsed_ = 0;
};

// Clamps a fraction to [0, 1].
float clampFraction(double t);

} // namespace platform
