#pragma once

#include "platform/action/Action.h"

namespace platform {

// An action that happens at once: its update(1) is the whole of it, called once, in the frame
// the action is reached (by the manager or by the sequence that holds it). Game actions derive
// from this and override update.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return true; }
    void step(float dt) override;

protected:
    ActionInstant() = default;
};

} // namespace platform
