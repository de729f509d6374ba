#pragma once

#include <functional>

#include "Classes/ui/KoPopLayer.h"

namespace platform {
class LabelTTF;
class MenuItemImage;
class MenuItemToggle;
class Ref;
class Sprite;
} // namespace platform

// The settings screen, opened from the main menu over it: music and effects volume (0 to 100
// in steps of 10, heard at once), fullscreen, the language and reduced motion. Every change is
// applied and remembered as it is made; the close button (or the back key, through the main
// menu) closes the screen. A modal layer: nothing beneath it can be touched.
class SettingsLayer : public KoPopLayer {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr int kVolumeStep = 10;
    // The toggles' states, in the order of their pictures.
    static constexpr unsigned kOff = 0;
    static constexpr unsigned kOn = 1;

    static SettingsLayer* create();
    bool init() override;

    // Each control's action, as a touch runs it.
    void changeMusicVolume(int steps);
    void changeEffectsVolume(int steps);
    void fullscreenTouch(platform::Ref* sender);
    void languageTouch(platform::Ref* sender);
    void motionTouch(platform::Ref* sender);
    // Plays the touch sound, tells whoever opened the screen, and removes the screen.
    void close();
    // Run by close(), before the screen goes: the opener shows what changed (the language).
    void setClosedCallback(std::function<void()> closed) { closed_ = std::move(closed); }

    platform::Sprite* getPanel() const { return panel_; }
    platform::LabelTTF* getMusicValue() const { return musicValue_; }
    platform::LabelTTF* getEffectsValue() const { return effectsValue_; }
    platform::MenuItemImage* getMusicDown() const { return musicDown_; }
    platform::MenuItemImage* getMusicUp() const { return musicUp_; }
    platform::MenuItemImage* getEffectsDown() const { return effectsDown_; }
    platform::MenuItemImage* getEffectsUp() const { return effectsUp_; }
    platform::MenuItemToggle* getFullscreenToggle() const { return fullscreenToggle_; }
    platform::MenuItemToggle* getLanguageToggle() const { return languageToggle_; }
    platform::MenuItemToggle* getMotionToggle() const { return motionToggle_; }
    platform::MenuItemImage* getCloseButton() const { return closeButton_; }

private:
    // The captions and the title, in the language spoken now.
    void showTexts();
    void showVolumes();

    // Children of the screen, kept alive by it.
    platform::Sprite* panel_ = nullptr;
    platform::LabelTTF* title_ = nullptr;
    platform::LabelTTF* captions_[5] = {};
    platform::LabelTTF* musicValue_ = nullptr;
    platform::LabelTTF* effectsValue_ = nullptr;
    platform::MenuItemImage* musicDown_ = nullptr;
    platform::MenuItemImage* musicUp_ = nullptr;
    platform::MenuItemImage* effectsDown_ = nullptr;
    platform::MenuItemImage* effectsUp_ = nullptr;
    platform::MenuItemToggle* fullscreenToggle_ = nullptr;
    platform::MenuItemToggle* languageToggle_ = nullptr;
    platform::MenuItemToggle* motionToggle_ = nullptr;
    platform::MenuItemImage* closeButton_ = nullptr;
    std::function<void()> closed_;
};
