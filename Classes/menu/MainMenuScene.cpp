/*
 * Builds the title screen and answers its touches. Pictures and buttons are laid out first, the
 * logo is placed once the buttons around it stand, and the switches are then set from what the
 * sound and language singletons report. Touch handlers change those singletons rather than keep
 * settings of their own, while start and exit put a layer over the menu. Overlays are found again
 * by their child tags, which is how a second settings screen is refused and an older offer
 * replaced. After a change of language the worded pictures are loaded afresh and the logo placed
 * again.
 */
#include "Classes/menu/MainMenuScene.h"

#include <algorithm>

#include "Classes/lang/LanguageBLL.h"
#include "Classes/map/KoLayout.h"
#include "Classes/menu/DoorLayer.h"
#include "Classes/router/KoEvent.h"
#include "Classes/router/KoSystem.h"
#include "Classes/settings/SettingsLayer.h"
#include "Classes/sound/SoundBLL.h"
#include "Classes/ui/KoPopupLayer.h"
#include "platform/core/String.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItemImage.h"
#include "platform/scene/MenuItemToggle.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"

using platform::MenuItemImage;
using platform::Point;

namespace {

constexpr const char* kTouchSound = "data/geffect/okbackTouch.mp3";
constexpr const char* kMenuMusic = "data/music/mainbg.mp3";
constexpr const char* kLogo = "data/imgs/fmlogo.png";
constexpr const char* kStartNormal = "data/imgs/opengame_1.png";
constexpr const char* kStartSelected = "data/imgs/opengame_2.png";
// The language switch's states, in the order of its pictures.
constexpr Language kToggleLanguages[] = {Language::Chinese, Language::English};

// The parent takes the sprite in as a child; the returned pointer is for callers that change the
// picture later, as init does with the background and the logo.
platform::Sprite* addPicture(platform::Node* parent, const char* file, Point position) {
    platform::Sprite* sprite = platform::Sprite::create(file);
    sprite->setPosition(position);
    parent->addChild(sprite);
    return sprite;
}

} // namespace

platform::Scene* MainMenuScene::scene() {
    platform::Scene* scene = platform::Scene::create();
    scene->addChild(MainMenuScene::create());
    return scene;
}

MainMenuScene* MainMenuScene::create() {
    return platform::createWithInit<MainMenuScene>();
}

bool MainMenuScene::init() {
    if (!BaseLayer::init()) {
        return false;
    }
    background_ = addPicture(this, "data/imgs/fengmian.png", KoPointMake(0.5f, 0.5f));
    addPicture(this, "data/imgs/fmuishang.png", KoPointMake(0.5f, 0.96f));
    addPicture(this, "data/imgs/fmuixia.png", KoPointMake(0.5f, 0.04f));
    // The logo starts at the origin because its height limit depends on buttons that do not exist
    // yet; placeTitle moves it at the end of the layout.
    logo_ = addPicture(background_, kLogo, Point());

    exitItem_ = MenuItemImage::create("data/imgs/fmuiexit_1.png", "data/imgs/fmuiexit_2.png",
                                      [this](platform::Ref* sender) { exitHander(sender); });
    exitItem_->setPosition(KoPointRateMake(background_, 0.94f, 0.87f));
    startItem_ = MenuItemImage::create(kStartNormal, kStartSelected,
                                       [this](platform::Ref* sender) { startHander(sender); });
    startItem_->setPosition(KoPointRateMake(background_, 0.3f, 0.13f));
    platform::Menu* menu = platform::Menu::create({exitItem_, startItem_});
    menu->setPosition(Point(0, 0));
    addChild(menu, kMenuZOrder);

    // The order of the pictures is the meaning of the index: the first is state 0 (kSwitchOn), the
    // second state 1 (kSwitchShut). Swapping them would show a muted switch as on.
    soundToggle_ = platform::MenuItemToggle::create(
        [this](platform::Ref* sender) { soundTouch(sender); },
        {MenuItemImage::create("data/imgs/MainSoundButton1.png", "data/imgs/MainSoundButton2.png"),
         MenuItemImage::create("data/imgs/MainSoundButtonShut1.png",
                               "data/imgs/MainSoundButtonShut2.png")});
    soundToggle_->setPosition(KoPointMake(0.05f, 0.87f));
    musicToggle_ = platform::MenuItemToggle::create(
        [this](platform::Ref* sender) { musicTouch(sender); },
        {MenuItemImage::create("data/imgs/MainMusicButton1.png", "data/imgs/MainMusicButton2.png"),
         MenuItemImage::create("data/imgs/MainMusicButtonShut1.png",
                               "data/imgs/MainMusicButtonShut2.png")});
    musicToggle_->setPosition(KoPointMake(0.15f, 0.87f));
    languageToggle_ = platform::MenuItemToggle::create(
        [this](platform::Ref* sender) { languageTouch(sender); },
        {MenuItemImage::create("data/imgs/MainLangButtonZh1.png",
                               "data/imgs/MainLangButtonZh2.png"),
         MenuItemImage::create("data/imgs/MainLangButtonEn1.png",
                               "data/imgs/MainLangButtonEn2.png")});
    languageToggle_->setPosition(KoPointMake(0.25f, 0.87f));
    // Index 1 is the English picture, matching kToggleLanguages; for Chinese the toggle is left in
    // its first state.
    if (LanguageBLL::sharedLanguageBLL()->getLanguage() == Language::English) {
        languageToggle_->setSelectedIndex(1);
    }
    settingsItem_ = MenuItemImage::create("data/imgs/MainSettingsButton1.png",
                                          "data/imgs/MainSettingsButton2.png",
                                          [this](platform::Ref* sender) { settingsTouch(sender); });
    settingsItem_->setPosition(KoPointMake(0.35f, 0.87f));
    // These switches hang under the background, while the exit and start buttons are in a menu of
    // the screen itself, so their coordinates cannot be compared directly; placeTitle converts
    // them.
    platform::Menu* switches =
        platform::Menu::create({soundToggle_, musicToggle_, languageToggle_, settingsItem_});
    switches->setPosition(Point(0, 0));
    background_->addChild(switches, kToggleMenuZOrder, kToggleMenuTag);
    // Must come after the five round buttons are created, positioned and added to their menus,
    // since placeTitle reads where they stand.
    placeTitle();

    // The names pair crosswise: "Music" is the effects switch, "Sound" the music switch.
    SoundBLL* sound = SoundBLL::sharedSound();
    if (sound->isMusicMute()) {
        soundToggle_->setSelectedIndex(kSwitchShut);
    }
    if (sound->isSoundMute()) {
        musicToggle_->setSelectedIndex(kSwitchShut);
    }
    sound->playbackground(kMenuMusic);
    return true;
}

void MainMenuScene::startHander(platform::Ref* /*sender*/) {
    DoorLayer* door = DoorLayer::create();
    addChild(door, kDoorZOrder);
    // The world map is not asked for here: the door gets closeDoolHander as its callback, and that
    // sends the event.
    door->closeDoor(this, &MainMenuScene::closeDoolHander);
}

void MainMenuScene::closeDoolHander() {
    KoSystem::sharedKoSystem()->sendEvent(kEventWorldMap, nullptr);
}

void MainMenuScene::exitHander(platform::Ref* /*sender*/) {
    SoundBLL::sharedSound()->playEffect(kTouchSound);
    // The prompt's z-order, 1999999, puts it above the settings screen (1999998) and a continue
    // offer (1999997).
    addChild(createExitPrompt(), kExitPromptZOrder, kExitPromptTag);
}

void MainMenuScene::musicTouch(platform::Ref* /*sender*/) {
    SoundBLL* sound = SoundBLL::sharedSound();
    // The sound is asked for before the flag flips, so the touch that mutes the effects is still
    // made with them on.
    sound->playEffect(kTouchSound);
    // The new value comes from the stored flag, not from the toggle's index. Picture and flag
    // agree because init set the index from the same flag, so code that changes the flag elsewhere
    // must set the index too.
    sound->setSoundMute(!sound->isSoundMute());
}

void MainMenuScene::soundTouch(platform::Ref* /*sender*/) {
    SoundBLL* sound = SoundBLL::sharedSound();
    sound->playEffect(kTouchSound);
    // Flips the flag that init reads for soundToggle_; changing one side of this crosswise pairing
    // alone would make the picture show the wrong state.
    sound->setMusicMute(!sound->isMusicMute());
}

void MainMenuScene::languageTouch(platform::Ref* /*sender*/) {
    SoundBLL::sharedSound()->playEffect(kTouchSound);
    unsigned state = languageToggle_->getSelectedIndex();
    // The index is taken as the language now wanted: 0 gives Chinese, 1 English. The remainder
    // keeps the lookup inside the two-entry table.
    LanguageBLL::sharedLanguageBLL()->chooseLanguage(kToggleLanguages[state % 2]);
    showWordedPictures();
}

void MainMenuScene::settingsTouch(platform::Ref* /*sender*/) {
    SoundBLL::sharedSound()->playEffect(kTouchSound);
    // With a settings screen already up, a further touch makes its sound and adds nothing, so the
    // tag stays unique for keyBackClicked.
    if (getChildByTag(kSettingsTag)) {
        return;
    }
    SettingsLayer* settings = SettingsLayer::create();
    // The language may have been changed in the settings, so on closing the toggle is set from the
    // stored language and the worded pictures are refreshed, as after a touch on the toggle.
    settings->setClosedCallback([this] {
        languageToggle_->setSelectedIndex(
            LanguageBLL::sharedLanguageBLL()->getLanguage() == Language::English ? 1 : 0);
        showWordedPictures();
    });
    addChild(settings, kSettingsZOrder, kSettingsTag);
}

// A newer offer replaces one still shown; the older offer's answer is dropped without being
// called.
void MainMenuScene::offerContinue(ContinueOffer offer) {
    if (platform::Node* shown = getChildByTag(kContinueOfferTag)) {
        shown->removeFromParent();
    }
    offer_ = std::move(offer);
    platform::String* discard =
        offer_.discardCaption.empty() ? nullptr : platform::String::create(offer_.discardCaption);
    KoPopupLayer* popup = KoPopupLayer::createTipLayer(
        platform::String::create(offer_.title), platform::String::create(offer_.text),
        platform::String::create(offer_.continueCaption), discard, this,
        &MainMenuScene::answerOffer);
    addChild(popup, kContinueOfferZOrder, kContinueOfferTag);
}

void MainMenuScene::answerOffer(platform::Node* button) {
    SoundBLL::sharedSound()->playEffect(kTouchSound);
    // Worked out before the offer is cleared, since it needs the caption. True takes both the
    // continue button (tag 0) and an offer that had a discard caption; an offer with one button
    // therefore answers false whichever tag comes in.
    const bool carryOn = button->getTag() == kContinueTag && !offer_.discardCaption.empty();
    // The answer may take the player elsewhere: the popup and the offer go first.
    std::function<void(bool)> answer = std::move(offer_.answer);
    // Clearing before the call also lets the answer make a new offer through offerContinue without
    // having it wiped afterwards.
    offer_ = ContinueOffer{};
    if (platform::Node* popup = getChildByTag(kContinueOfferTag)) {
        popup->removeFromParent();
    }
    if (answer) {
        answer(carryOn);
    }
}

void MainMenuScene::keyBackClicked() {
    // A missing child gives a null cast, so the key falls through to the base class. With the
    // settings open it closes them and goes no further.
    if (auto* settings = dynamic_cast<SettingsLayer*>(getChildByTag(kSettingsTag))) {
        settings->close();
        return;
    }
    BaseLayer::keyBackClicked();
}

// The file names are the same for both languages, so the pictures have to be asked for again by
// name after a switch. If the logo's texture cannot be had, the old one stays.
void MainMenuScene::showWordedPictures() {
    if (platform::Texture* logo = platform::TextureCache::shared().addImage(kLogo)) {
        logo_->setTexture(logo);
    }
    startItem_->setNormalImage(platform::Sprite::create(kStartNormal));
    startItem_->setSelectedImage(platform::Sprite::create(kStartSelected));
    // The new logo may differ in height, which moves the limit under the buttons.
    placeTitle();
}

// Starts from kTitlePlace on each call rather than from the present position, so a logo lowered
// for a tall picture rises again for a shorter one.
void MainMenuScene::placeTitle() {
    Point place = KoPointRateMake(background_, kTitlePlace.x, kTitlePlace.y);
    const platform::Node* roundButtons[] = {exitItem_, soundToggle_, musicToggle_, languageToggle_,
                                            settingsItem_};
    for (const platform::Node* button : roundButtons) {
        // Through world space into the background's own, as the buttons have different parents.
        float bottom = background_->convertToNodeSpace(button->convertToWorldSpace(Point(0, 0))).y;
        // The highest middle that leaves the gap free: with a button's bottom at 500 and a logo
        // 100 high, 500 - 8 - 50 = 442. A wanted height of 480 would drop to 442, one of 400 would
        // stay; the lowest limit among the buttons wins.
        float top = bottom - kTitleGap - logo_->getContentSize().height / 2;
        place.y = std::min(place.y, top);
    }
    logo_->setPosition(place);
}
