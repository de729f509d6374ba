#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace platform {

// Named broadcasts, such as "event_come_to_foreground", to whoever registered for them.
// Observers are not retained: an observer removes itself (removeAllObservers) before it goes.
// Each observer holds at most one registration per name; registering again replaces its
// callback.
class NotificationCenter {
public:
    static NotificationCenter& shared();
    NotificationCenter() = default;
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    void addObserver(Ref* observer, const std::string& name,
                     std::function<void(Ref* object)> callback);
    void removeObserver(Ref* observer, const std::string& name);
    void removeAllObservers(Ref* observer);

    // Calls, in the order they registered, the observers registered for `name` when the post
    // begins. One removed during the post is not called after its removal; one added during
    // the post is first called by the next post. The object is kept alive for the post.
    void postNotification(const std::string& name, Ref* object = nullptr);

    std::size_t observerCount() const { return registrations_.size(); }

private:
    struct Registration {
        Ref* observer;
        std::string name;
        std::function<void(Ref*)> callback;
        bool removed = false;
    };

    void remove(const std::function<bool(const Registration&)>& matches);

    std::vector<std::shared_ptr<Registration>> registrations_;
};

} // namespace platform
