#pragma once

#include "platform/action/Action.h"
#include "platform/core/RefPtr.h"

namespace platform {

// Runs an action faster or slower: every step given to it is multiplied by the speed, which
// may be changed while it runs (a speed of 0 holds it). Done when the inner action is done.
// The game finds it by tag to change the speed of a running walk.
class Speed : public Action {
public:
    static Speed* create(Action* action, float speed);
    bool initWithAction(Action* action, float speed);

    float getSpeed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    Action* getInnerAction() const { return inner_.get(); }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    void stop() override;
    // The inner action's reverse at the same speed; null when it has none (only actions of
    // known duration have one).
    Speed* reverse() const;

private:
    RefPtr<Action> inner_;
    float speed_ = 1;
    bool stepped_ = false; // an inner action never stepped is not done, even if it lasts 0
};

} // namespace platform
