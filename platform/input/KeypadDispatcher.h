#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/input/KeypadHandler.h"

namespace platform {

// Sends the back and menu keys (and the desktop's keys) to every registered handler, in
// registration order. Handlers
// are not retained; adding or removing one while a key is being dispatched is safe (an added
// handler first hears the next key, a removed one hears nothing more).
class KeypadDispatcher {
public:
    KeypadDispatcher() = default;
    ~KeypadDispatcher();
    KeypadDispatcher(const KeypadDispatcher&) = delete;
    KeypadDispatcher& operator=(const KeypadDispatcher&) = delete;

    // Adding a handler that is already registered changes nothing.
    void addHandler(KeypadHandler* handler);
    void removeHandler(KeypadHandler* handler);
    void removeAllHandlers();
    bool hasHandler(const KeypadHandler* handler) const;

    using Key = KeypadKey;
    // Entry points for the shell and tests. dispatchKey sends back and menu as their own calls
    // and every other key to keyPressed.
    void dispatchBackClicked();
    void dispatchMenuClicked();
    void dispatchKey(Key key);

    // Hears every key just before the handlers do (a recorder of the player's input). One
    // observer at a time; an empty function removes it.
    void setObserver(std::function<void(Key)> observer) { observer_ = std::move(observer); }

private:
    struct Entry;
    void dispatch(void (KeypadHandler::*key)());

    std::vector<std::shared_ptr<Entry>> handlers_;
    std::function<void(Key)> observer_;
};

} // namespace platform
