/*
 * Builds the settings panel once, after which each control's handler applies its own change and
 * refreshes what it shows. Volumes and reduced motion go to Preferences, the window mode to the
 * shell window and the language to LanguageBLL; the labels are refilled from those sources, not
 * from copies kept in the layer. Texts are created empty and filled by showTexts and showVolumes,
 * so a language change only has to run showTexts again. Closing runs the opener's callback and
 * then takes the layer off its parent.
 */
#include "Classes/settings/SettingsLayer.h"

#include <string>

#include "Classes/lang/LanguageBLL.h"
#include "Classes/map/KoLayout.h"
#include "Classes/preferences/Preferences.h"
#include "Classes/sound/SoundBLL.h"
#include "platform/app/ShellWindow.h"
#include "platform/core/Color.h"
#include "platform/scene/LabelTTF.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItemImage.h"
#include "platform/scene/MenuItemToggle.h"
#include "platform/scene/Sprite.h"

using platform::MenuItemImage;
using platform::MenuItemToggle;
using platform::Point;

namespace {

constexpr const char* kTouchSound = "data/geffect/okbackTouch.mp3";
constexpr platform::Color3B kTitleColor{253, 194, 141};
constexpr platform::Color3B kTextColor{55, 19, 0};
constexpr platform::Color4B kDimming{0, 0, 0, 120};
constexpr float kTitleSize = 30;
constexpr float kTextSize = 28;
// The rows from the top, as fractions of the panel's height, and the controls' columns.
constexpr float kRows[] = {0.74f, 0.60f, 0.46f, 0.32f, 0.18f};
constexpr float kCaptionX = 0.09f;
constexpr float kDownX = 0.60f;
constexpr float kValueX = 0.735f;
constexpr float kUpX = 0.87f;
// The language toggle's states, in the order of its pictures.
constexpr Language kLanguages[] = {Language::Chinese, Language::English};

// A button's two pictures, normal and pressed.
struct Pictures {
    const char* normal;
    const char* selected;
};
constexpr Pictures kMinus{"data/imgs/settings/minus1.png", "data/imgs/settings/minus2.png"};
constexpr Pictures kPlus{"data/imgs/settings/plus1.png", "data/imgs/settings/plus2.png"};
constexpr Pictures kOffPictures{"data/imgs/settings/off1.png", "data/imgs/settings/off2.png"};
constexpr Pictures kOnPictures{"data/imgs/settings/on1.png", "data/imgs/settings/on2.png"};
constexpr Pictures kClose{"data/imgs/settings/close1.png", "data/imgs/settings/close2.png"};

// The callback is left empty for pictures that serve as the states of a toggle, where the toggle's
// own callback does the work.
MenuItemImage* button(const Pictures& pictures, const platform::MenuCallback& callback = {}) {
    return MenuItemImage::create(pictures.normal, pictures.selected, callback);
}

// The off picture comes first because the selected index is read as kOff (0) or kOn (1); swapping
// the two would show the opposite of the setting.
MenuItemToggle* onOffToggle(const platform::MenuCallback& callback, bool on) {
    MenuItemToggle* toggle =
        MenuItemToggle::create(callback, {button(kOffPictures), button(kOnPictures)});
    toggle->setSelectedIndex(on ? SettingsLayer::kOn : SettingsLayer::kOff);
    return toggle;
}

void playTouch() {
    SoundBLL::sharedSound()->playEffect(kTouchSound);
}

} // namespace

SettingsLayer* SettingsLayer::create() {
    return platform::createWithInit<SettingsLayer>();
}

bool SettingsLayer::init() {
    if (!KoPopLayer::init()) {
        return false;
    }
    setContentSize(platform::Size(0, 0));
    setTouchPriority(kTouchPriority);
    addChild(platform::LayerColor::create(kDimming));
    // The labels and controls below are placed as fractions of this panel and added to it or to
    // its menu, so it has to exist before them.
    panel_ = platform::Sprite::create("data/imgs/settings/panel.png");
    panel_->setPosition(KoPointMake(0.5f, 0.5f));
    addChild(panel_);

    title_ = platform::LabelTTF::create("", "", kTitleSize);
    title_->setColor(kTitleColor);
    title_->setPosition(KoPointRateMake(panel_, 0.5f, 0.91f));
    panel_->addChild(title_);
    // Row n ties together kRows[n], captions_[n] and entry n of the list in showTexts. A sixth row
    // means extending all three, and the bounds of both loops.
    for (int row = 0; row < 5; ++row) {
        captions_[row] = platform::LabelTTF::create("", "", kTextSize);
        captions_[row]->setColor(kTextColor);
        // Anchored at the middle of the left edge, so captions of different lengths, in either
        // language, start in the same column.
        captions_[row]->setAnchorPoint(Point(0, 0.5f));
        captions_[row]->setPosition(KoPointRateMake(panel_, kCaptionX, kRows[row]));
        panel_->addChild(captions_[row]);
    }
    auto value = [this](int row) {
        platform::LabelTTF* label = platform::LabelTTF::create("", "", kTextSize);
        label->setColor(kTextColor);
        label->setPosition(KoPointRateMake(panel_, kValueX, kRows[row]));
        panel_->addChild(label);
        return label;
    };
    // Rows 0 and 1 are also the rows given to the matching minus and plus buttons in the table
    // below.
    musicValue_ = value(0);
    effectsValue_ = value(1);

    musicDown_ = button(kMinus, [this](platform::Ref*) { changeMusicVolume(-1); });
    musicUp_ = button(kPlus, [this](platform::Ref*) { changeMusicVolume(1); });
    effectsDown_ = button(kMinus, [this](platform::Ref*) { changeEffectsVolume(-1); });
    effectsUp_ = button(kPlus, [this](platform::Ref*) { changeEffectsVolume(1); });
    // The starting state is asked of the window itself, so the toggle agrees with it however the
    // mode was last changed.
    fullscreenToggle_ = onOffToggle([this](platform::Ref* sender) { fullscreenTouch(sender); },
                                    platform::isShellFullscreen());
    languageToggle_ =
        MenuItemToggle::create([this](platform::Ref* sender) { languageTouch(sender); },
                               {MenuItemImage::create("data/imgs/MainLangButtonZh1.png",
                                                      "data/imgs/MainLangButtonZh2.png"),
                                MenuItemImage::create("data/imgs/MainLangButtonEn1.png",
                                                      "data/imgs/MainLangButtonEn2.png")});
    // Index 1 has to agree with both the picture order above and kLanguages. For Chinese the
    // toggle stays in the state it was created with.
    if (LanguageBLL::sharedLanguageBLL()->getLanguage() == Language::English) {
        languageToggle_->setSelectedIndex(1);
    }
    motionToggle_ = onOffToggle([this](platform::Ref* sender) { motionTouch(sender); },
                                Preferences::reducedMotion());
    closeButton_ = button(kClose, [this](platform::Ref*) { close(); });

    // A control with its place as fractions of the panel's width and height. Listing the controls
    // in one table lets a single loop position them and add them to the menu.
    struct Placed {
        platform::MenuItem* item;
        float fx;
        float fy;
    };
    platform::Menu* menu = platform::Menu::create();
    for (const Placed& placed :
         {Placed{musicDown_, kDownX, kRows[0]}, Placed{musicUp_, kUpX, kRows[0]},
          Placed{effectsDown_, kDownX, kRows[1]}, Placed{effectsUp_, kUpX, kRows[1]},
          Placed{fullscreenToggle_, kUpX, kRows[2]}, Placed{languageToggle_, kUpX, kRows[3]},
          Placed{motionToggle_, kUpX, kRows[4]}, Placed{closeButton_, 0.94f, 0.92f}}) {
        placed.item->setPosition(KoPointRateMake(panel_, placed.fx, placed.fy));
        menu->addChild(placed.item);
    }
    // The items' points were worked out against the panel, so the menu has to sit at the panel's
    // origin; any other position would shift all the controls together.
    menu->setPosition(Point(0, 0));
    panel_->addChild(menu);

    // The labels are still empty at this point, and both calls write to labels made above, so they
    // come last.
    showTexts();
    showVolumes();
    return true;
}

void SettingsLayer::showTexts() {
    LanguageBLL* language = LanguageBLL::sharedLanguageBLL();
    title_->setString(language->text(ui_text::kSettingsTitle));
    // Listed in row order from the top. A caption out of order would stand beside another row's
    // control.
    const UiText* captions[] = {&ui_text::kSettingsMusic, &ui_text::kSettingsEffects,
                                &ui_text::kSettingsFullscreen, &ui_text::kSettingsLanguage,
                                &ui_text::kSettingsMotion};
    for (int row = 0; row < 5; ++row) {
        captions_[row]->setString(language->text(*captions[row]));
    }
}

void SettingsLayer::showVolumes() {
    musicValue_->setString(std::to_string(Preferences::musicVolume()));
    effectsValue_->setString(std::to_string(Preferences::effectsVolume()));
}

// The sign of steps gives the direction: -1 at a volume of 70 asks for 60. The sum is passed on as
// it is, so +1 at 100 asks for 110, and the number shown is whatever Preferences reports
// afterwards.
void SettingsLayer::changeMusicVolume(int steps) {
    playTouch();
    Preferences::setMusicVolume(Preferences::musicVolume() + steps * kVolumeStep);
    showVolumes();
}

void SettingsLayer::changeEffectsVolume(int steps) {
    // The new level first, so the touch is heard at the level chosen.
    Preferences::setEffectsVolume(Preferences::effectsVolume() + steps * kVolumeStep);
    playTouch();
    showVolumes();
}

// The selected index is taken as the state just chosen, so this relies on the toggle having moved
// on before its callback runs; languageTouch and motionTouch rely on the same.
void SettingsLayer::fullscreenTouch(platform::Ref* /*sender*/) {
    playTouch();
    platform::setShellFullscreen(fullscreenToggle_->getSelectedIndex() == kOn);
    // A window that could not change shows what it is.
    fullscreenToggle_->setSelectedIndex(platform::isShellFullscreen() ? kOn : kOff);
}

void SettingsLayer::languageTouch(platform::Ref* /*sender*/) {
    playTouch();
    // The remainder keeps the lookup inside the two entries of kLanguages: 0 is Chinese, 1 is
    // English. The choice comes before showTexts, which reads the texts from LanguageBLL.
    LanguageBLL::sharedLanguageBLL()->chooseLanguage(
        kLanguages[languageToggle_->getSelectedIndex() % 2]);
    showTexts();
}

void SettingsLayer::motionTouch(platform::Ref* /*sender*/) {
    playTouch();
    Preferences::setReducedMotion(motionToggle_->getSelectedIndex() == kOn);
}

// The removal stays last because the parent may hold the last reference: the layer can be
// destroyed there, so no member may be used after it. Without a callback set, the screen simply
// closes.
void SettingsLayer::close() {
    playTouch();
    if (closed_) {
        closed_();
    }
    removeFromParent();
}
