#pragma once

#include <functional>
#include <string>

// What the main menu offers about a battle that was cut short, in the words of the language
// spoken: to carry it on or discard it (both captions given), or only why it cannot be carried
// on (no discard caption: one button, captioned `continueCaption`, which answers false).
struct ContinueOffer {
    std::string title;
    std::string text;
    std::string continueCaption;
    std::string discardCaption;
    // True to carry it on. Called once, from the button's touch; the popup is gone by then.
    std::function<void(bool carryOn)> answer;
};
