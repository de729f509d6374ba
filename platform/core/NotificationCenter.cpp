#include "platform/core/NotificationCenter.h"

#include <algorithm>

#include "platform/core/RefPtr.h"

namespace platform {

NotificationCenter& NotificationCenter::shared() {
    static NotificationCenter instance;
    return instance;
}

void NotificationCenter::addObserver(Ref* observer, const std::string& name,
                                     std::function<void(Ref* object)> callback) {
    removeObserver(observer, name);
    registrations_.push_back(
        std::make_shared<Registration>(Registration{observer, name, std::move(callback)}));
}

void NotificationCenter::removeObserver(Ref* observer, const std::string& name) {
    remove([&](const Registration& r) { return r.observer == observer && r.name == name; });
}

void NotificationCenter::removeAllObservers(Ref* observer) {
    remove([&](const Registration& r) { return r.observer == observer; });
}

void NotificationCenter::remove(const std::function<bool(const Registration&)>& matches) {
    // A post in progress holds its own list; the flag tells it the registration is gone.
    std::erase_if(registrations_, [&](const std::shared_ptr<Registration>& registration) {
        if (!matches(*registration)) {
            return false;
        }
        registration->removed = true;
        return true;
    });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    RefPtr<Ref> keepAlive(object);
    std::vector<std::shared_ptr<Registration>> receivers;
    for (const auto& registration : registrations_) {
        if (registration->name == name) {
            receivers.push_back(registration);
        }
    }
    for (const auto& registration : receivers) {
        if (!registration->removed) {
            // The registration is held by `receivers`, so its callback outlives a removal made
            // by the callback itself.
            registration->callback(object);
        }
    }
}

} // namespace platform
