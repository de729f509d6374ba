#pragma once

#include <functional>

#include "platform/core/Ref.h"

// A callback fixed when it is made: a target, one of its member functions and a control-event
// number. Invoking it with a sender calls target->member(sender, controlEvent). Enemies,
// popups and level buttons call their owners back this way.
//
// The target is not retained: owners hold the objects that hold their invocations, and a
// retained target would keep both alive for ever.
class Invocation : public platform::Ref {
public:
    using Callback = std::function<void(platform::Ref* sender, int controlEvent)>;

    template <class T>
    static Invocation* create(T* target, void (T::*member)(platform::Ref*, int), int controlEvent) {
        return create(
            target,
            [target, member](platform::Ref* sender, int event) {
                (target->*member)(sender, event);
            },
            controlEvent);
    }
    static Invocation* create(platform::Ref* target, Callback callback, int controlEvent);

    void invoke(platform::Ref* sender) const;
    platform::Ref* getTarget() const { return target_; }
    int getControlEvent() const { return controlEvent_; }

private:
    Invocation() = default;

    platform::Ref* target_ = nullptr;
    Callback callback_;
    int controlEvent_ = 0;
};
