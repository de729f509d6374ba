/*
 * Makes autoreleased callbacks that pass their stored event number along with the caller's sender;
 * an empty callback makes invoking do nothing.
 */
#include "Classes/ui/Invocation.h"

Invocation* Invocation::create(platform::Ref* target, Callback callback, int controlEvent) {
    auto* invocation = new Invocation();
    invocation->target_ = target;
    invocation->callback_ = std::move(callback);
    invocation->controlEvent_ = controlEvent;
    invocation->autorelease();
    return invocation;
}

void Invocation::invoke(platform::Ref* sender) const {
    if (callback_) {
        callback_(sender, controlEvent_);
    }
}
