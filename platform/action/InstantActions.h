#pragma once

#include <functional>

#include "platform/action/ActionInstant.h"
#include "platform/core/RefPtr.h"

namespace platform {

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    FiniteTimeAction* reverse() const override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    FiniteTimeAction* reverse() const override;
};

// Calls a function. The reverse calls the same function (a call has no direction).
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    void update(float t) override;
    CallFunc* reverse() const override;

private:
    std::function<void()> function_;
};

// Calls a function with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    void update(float t) override;
    CallFuncN* reverse() const override;

private:
    std::function<void(Node*)> function_;
};

// Calls a function with an object, which the action retains until it is destroyed.
class CallFuncO : public ActionInstant {
public:
    static CallFuncO* create(std::function<void(Ref*)> function, Ref* object);
    void update(float t) override;
    CallFuncO* reverse() const override;
    Ref* getObject() const { return object_.get(); }

private:
    std::function<void(Ref*)> function_;
    RefPtr<Ref> object_;
};

// Takes the target out of its parent, by default with cleanup (its actions and schedules
// stop, this one's sequence included).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;
    RemoveSelf* reverse() const override;

private:
    bool cleanup_ = true;
};

} // namespace platform
