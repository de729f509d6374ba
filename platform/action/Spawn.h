#pragma once

#include <vector>

#include "platform/action/ActionInterval.h"
#include "platform/core/RefPtr.h"

namespace platform {

// Runs actions side by side, all started together; it lasts as long as the longest, and each
// one ends at its own duration.
class Spawn : public ActionInterval {
public:
    // Null entries are reported and left out.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... More> static Spawn* create(FiniteTimeAction* first, More*... more) {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    // Stops the actions still under way.
    void stop() override;
    // Each action reversed, the shorter ones after a wait so that all end together, as they
    // would have started together: the exact undoing in time.
    Spawn* reverse() const override;

private:
    struct Part {
        RefPtr<FiniteTimeAction> action;
        bool running = false;
    };
    std::vector<Part> parts_;
};

} // namespace platform
