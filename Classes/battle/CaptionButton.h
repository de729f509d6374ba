#pragma once

#include <functional>
#include <string>

namespace platform {
class MenuItemImage;
class Ref;
} // namespace platform

// A button of the end popups that says what it does in the language spoken: the message
// box's plain button with the caption on it.
platform::MenuItemImage* createCaptionButton(const std::string& caption,
                                             const std::function<void(platform::Ref*)>& callback);
