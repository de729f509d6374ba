/*
 * Passes key presses to registered handlers, after telling an optional observer. Back and menu go
 * through their own entry points to dispatch, which calls a given member function on each handler,
 * while dispatchKey walks the list itself because keyPressed takes the key. Both walks run over a
 * copy of the list whose entries are shared with the live one, so a removal made during a key
 * shows through the entry's flag.
 */
#include "platform/input/KeypadDispatcher.h"

#include <algorithm>

namespace platform {

// Held by shared_ptr so that the flag outlives the removal while a walk still holds the entry.
// Once it is set, handler may point to a deleted object and must not be used.
struct KeypadDispatcher::Entry {
    KeypadHandler* handler;
    bool removed = false;
};

KeypadDispatcher::~KeypadDispatcher() = default;

void KeypadDispatcher::addHandler(KeypadHandler* handler) {
    if (handler != nullptr && !hasHandler(handler)) {
        handlers_.push_back(std::make_shared<Entry>(Entry{handler}));
    }
}

void KeypadDispatcher::removeHandler(KeypadHandler* handler) {
    auto found = std::find_if(handlers_.begin(), handlers_.end(),
                              [&](const auto& entry) { return entry->handler == handler; });
    if (found != handlers_.end()) {
        (*found)->removed = true;
        handlers_.erase(found);
    }
}

void KeypadDispatcher::removeAllHandlers() {
    for (auto& entry : handlers_) {
        entry->removed = true;
    }
    handlers_.clear();
}

bool KeypadDispatcher::hasHandler(const KeypadHandler* handler) const {
    return std::any_of(handlers_.begin(), handlers_.end(),
                       [&](const auto& entry) { return entry->handler == handler; });
}

void KeypadDispatcher::dispatchBackClicked() {
    if (observer_) {
        observer_(Key::Back);
    }
    dispatch(&KeypadHandler::keyBackClicked);
}

void KeypadDispatcher::dispatchMenuClicked() {
    if (observer_) {
        observer_(Key::Menu);
    }
    dispatch(&KeypadHandler::keyMenuClicked);
}

void KeypadDispatcher::dispatchKey(Key key) {
    // Returns after forwarding, so the observer hears the key once, from the forwarded call.
    if (key == Key::Back) {
        dispatchBackClicked();
        return;
    }
    if (key == Key::Menu) {
        dispatchMenuClicked();
        return;
    }
    if (observer_) {
        observer_(key);
    }
    const auto snapshot = handlers_;
    for (const auto& entry : snapshot) {
        if (!entry->removed) {
            entry->handler->keyPressed(key);
        }
    }
}

void KeypadDispatcher::dispatch(void (KeypadHandler::*key)()) {
    const auto snapshot = handlers_; // handlers may come and go while called
    for (const auto& entry : snapshot) {
        if (!entry->removed) {
            (entry->handler->*key)();
        }
    }
}

} // namespace platform
