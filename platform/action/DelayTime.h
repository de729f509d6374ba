#pragma once

#include "platform/action/ActionInterval.h"

namespace platform {

// Waits; a sequence's next action starts when it ends.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float t) override;
    DelayTime* reverse() const override;
};

} // namespace platform
