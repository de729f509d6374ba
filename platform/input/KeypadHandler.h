#pragma once

namespace platform {

// The keys the game hears: the phone's back and menu keys, and the few keys of a desktop's
// keyboard that the game gives a meaning (a layout's letters and digits, not its scan codes).
enum class KeypadKey { Back, Menu, Space, P, F, Digit1, Digit2, Digit3, Digit4, U, S, T };

// Receives the phone's hardware keys and the desktop's keys.
class KeypadHandler {
public:
    virtual ~KeypadHandler() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
    // Any key but back and menu.
    virtual void keyPressed(KeypadKey key) { (void)key; }
};

} // namespace platform
