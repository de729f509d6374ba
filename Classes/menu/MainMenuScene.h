#pragma once

#include "Classes/menu/BaseLayer.h"
#include "Classes/menu/ContinueOffer.h"
#include "platform/core/Geometry.h"

namespace platform {
class MenuItemImage;
class MenuItemToggle;
class Node;
class Ref;
class Scene;
class Sprite;
} // namespace platform

// The title screen: start (the door closes, then the world map), exit (the exit prompt), the
// two sound switches, music and effects, and the language switch, Chinese or English, which
// changes the screen's words at once and is remembered.
class MainMenuScene : public BaseLayer {
public:
    static constexpr int kMenuZOrder = 4;
    static constexpr int kToggleMenuZOrder = 1000;
    static constexpr int kToggleMenuTag = 1000;
    static constexpr int kDoorZOrder = 1999999;
    static constexpr int kExitPromptZOrder = 1999999;
    static constexpr int kSettingsZOrder = 1999998;
    static constexpr int kSettingsTag = 10000002;
    // Under the exit prompt, so that the back key still asks whether to quit.
    static constexpr int kContinueOfferZOrder = 1999997;
    static constexpr int kContinueOfferTag = 10000003;
    static constexpr int kContinueTag = 0;
    static constexpr int kDiscardTag = 1;
    // The toggles' states: the "on" pictures, then the "shut" pictures.
    static constexpr unsigned kSwitchOn = 0;
    static constexpr unsigned kSwitchShut = 1;
    // The title's place on the background (fractions of its size), and the least room between
    // it and the round buttons above it, which lower it when its picture is too tall to stand
    // there.
    static constexpr platform::Point kTitlePlace{0.4f, 0.75f};
    static constexpr float kTitleGap = 8;

    // A new scene holding a new main menu.
    static platform::Scene* scene();
    static MainMenuScene* create();
    bool init() override;

    void startHander(platform::Ref* sender);
    void exitHander(platform::Ref* sender);
    // Background music on or off.
    void musicTouch(platform::Ref* sender);
    // Sound effects on or off.
    void soundTouch(platform::Ref* sender);
    // Chinese (state 0) or English (state 1).
    void languageTouch(platform::Ref* sender);
    // Opens the settings screen over the menu.
    void settingsTouch(platform::Ref* sender);
    // The back key closes the settings screen while it is open, else asks whether to quit.
    void keyBackClicked() override;
    // Shows the offer over the menu until one of its buttons is touched.
    void offerContinue(ContinueOffer offer);
    // The door has closed: on to the world map.
    void closeDoolHander();

    platform::Sprite* getBackground() const { return background_; }
    platform::MenuItemToggle* getMusicToggle() const { return musicToggle_; }
    platform::MenuItemToggle* getSoundToggle() const { return soundToggle_; }
    platform::MenuItemToggle* getLanguageToggle() const { return languageToggle_; }
    platform::MenuItemImage* getSettingsItem() const { return settingsItem_; }
    platform::MenuItemImage* getStartItem() const { return startItem_; }
    platform::Sprite* getLogo() const { return logo_; }

private:
    // Children of the screen, kept alive by it.
    platform::Sprite* background_ = nullptr;
    platform::MenuItemToggle* musicToggle_ = nullptr;
    platform::MenuItemToggle* soundToggle_ = nullptr;
    platform::MenuItemToggle* languageToggle_ = nullptr;
    platform::MenuItemImage* settingsItem_ = nullptr;
    platform::MenuItemImage* startItem_ = nullptr;
    platform::MenuItemImage* exitItem_ = nullptr;
    platform::Sprite* logo_ = nullptr;

    ContinueOffer offer_;

    // The pictures with words in the language spoken now.
    void showWordedPictures();
    void answerOffer(platform::Node* button);
    // The title as high as it stands clear of the round buttons along the top.
    void placeTitle();
};
