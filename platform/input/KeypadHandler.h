#pragma once

namespace platform {

// Receives the phone's hardware keys.
class KeypadHandler {
public:
    virtual ~KeypadHandler() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

} // namespace platform
