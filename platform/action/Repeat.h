#pragma once

#include "platform/action/ActionInterval.h"
#include "platform/core/RefPtr.h"

namespace platform {

// Runs an action a number of times in a row, restarting it each time (so a relative action
// goes on from where the last run left the target). Time carries over between the runs, as in
// a sequence. An instant action (or any of zero duration) runs all its times in one step.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool initWithAction(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Repeat* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    unsigned finished_ = 0;
    bool innerRunning_ = false;
};

// Runs an action again and again until it is stopped; it is never done. Time carries over
// between the runs. An action of zero duration runs once a frame.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    bool initWithAction(FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    // Runs one complete round: the inner action's end, then a fresh start.
    void finishRound();

    RefPtr<FiniteTimeAction> inner_;
    double elapsed_ = 0; // into the current round
    bool innerRunning_ = false;
};

} // namespace platform
