/*
 * Actions that take effect at once: update ignores the time fraction and either changes the target
 * or calls a stored function. Each create fills in the new action and returns it autoreleased, so
 * a caller that wants to keep it has to retain it. Show and Hide are each other's reverse, while
 * the others reverse to a new action with the same settings.
 */
#include "platform/action/InstantActions.h"

#include <utility>

#include "platform/scene/Node.h"

namespace platform {

Show* Show::create() {
    return autoreleased(new Show());
}

void Show::update(float /*t*/) {
    if (target_) {
        target_->setVisible(true);
    }
}

FiniteTimeAction* Show::reverse() const {
    return Hide::create();
}

Hide* Hide::create() {
    return autoreleased(new Hide());
}

void Hide::update(float /*t*/) {
    if (target_) {
        target_->setVisible(false);
    }
}

FiniteTimeAction* Hide::reverse() const {
    return Show::create();
}

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc();
    action->function_ = std::move(function);
    return autoreleased(action);
}

void CallFunc::update(float /*t*/) {
    if (function_) {
        RefPtr<CallFunc> keepAlive(this); // the function may drop the last other reference
        function_();
    }
}

CallFunc* CallFunc::reverse() const {
    // The function object is copied, so state captured by value is separate in the reverse, while
    // captured pointers and references are shared.
    return create(function_);
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    auto* action = new CallFuncN();
    action->function_ = std::move(function);
    return autoreleased(action);
}

void CallFuncN::update(float /*t*/) {
    if (function_) {
        RefPtr<CallFuncN> keepAlive(this); // the function may drop the last other reference
        // target_ is passed unchecked, so the function receives null if the action has no target.
        function_(target_);
    }
}

CallFuncN* CallFuncN::reverse() const {
    return create(function_);
}

CallFuncO* CallFuncO::create(std::function<void(Ref*)> function, Ref* object) {
    auto* action = new CallFuncO();
    action->function_ = std::move(function);
    action->object_ = object;
    return autoreleased(action);
}

void CallFuncO::update(float /*t*/) {
    if (function_) {
        RefPtr<CallFuncO> keepAlive(this); // the function may drop the last other reference
        function_(object_.get());
    }
}

CallFuncO* CallFuncO::reverse() const {
    // The new action takes its own reference to the object, so either action may be destroyed
    // first.
    return create(function_, object_.get());
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf();
    action->cleanup_ = cleanup;
    return autoreleased(action);
}

void RemoveSelf::update(float /*t*/) {
    if (target_) {
        // With cleanup this can stop the running action itself, so nothing after the call touches
        // the target or the action.
        target_->removeFromParentAndCleanup(cleanup_);
    }
}

RemoveSelf* RemoveSelf::reverse() const {
    return create(cleanup_);
}

} // namespace platform
