#pragma once

#include "platform/action/ActionInterval.h"
#include "platform/core/RefPtr.h"

namespace platform {

// Runs an action with its time bent by an easing curve: the inner action gets update(ease(t)).
// The curve always starts at 0 and ends at exactly 1.
class ActionEase : public ActionInterval {
public:
    bool initWithAction(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    virtual float ease(float t) const = 0;
    // The inner action's reverse, null (reported) when it has none.
    ActionInterval* reversedInner() const;

    RefPtr<ActionInterval> inner_;

private:
    bool innerRunning_ = false;
};

// An easing curve with a rate: the power of t.
class EaseRateAction : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float rate);
    float getRate() const { return rate_; }
    void setRate(float rate) { rate_ = rate; }

protected:
    float rate_ = 1;
};

// t^rate: slow start for a rate above 1.
class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* reverse() const override;

protected:
    float ease(float t) const override;
};

// t^(1/rate): slow end for a rate above 1.
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* reverse() const override;

protected:
    float ease(float t) const override;
};

// The in curve for the first half, mirrored for the second.
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    EaseInOut* reverse() const override;

protected:
    float ease(float t) const override;
};

// Bounces at the end like a dropped ball (the curve overshoots nothing, it dips back).
class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action);
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

// The bounce at the start: the out curve run backwards.
class EaseBounceIn : public ActionEase {
public:
    static EaseBounceIn* create(ActionInterval* action);
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

// Bounces at both ends.
class EaseBounceInOut : public ActionEase {
public:
    static EaseBounceInOut* create(ActionInterval* action);
    EaseBounceInOut* reverse() const override;

protected:
    float ease(float t) const override;
};

// The bounce curve itself, for t in [0, 1].
float bounceEaseOut(float t);

} // namespace platform
