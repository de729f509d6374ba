/*
 * Puts the main menu on a stage, taps it at screen positions and reads the outcome from its
 * toggles, prompts, recorded sounds, stored settings and the Director. Sound, language, settings
 * and textures live in shared objects that outlast a menu, so a test that plays a new run or swaps
 * a picture must first purge or reload them. Time moves only when a test steps it: a popup gets
 * 0.2 seconds before its buttons are tapped, and the door needs two seconds before the world map
 * is asked for.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Classes/lang/LanguageBLL.h"
#include "Classes/menu/DoorLayer.h"
#include "Classes/menu/MainMenuScene.h"
#include "Classes/router/KoSystem.h"
#include "Classes/sound/SoundBLL.h"
#include "Classes/ui/KoPopupLayer.h"
#include "Classes/worldmap/MainMapScene.h"
#include "Classes/worldmap/WorldMapScreens.h"
#include "ScreenFixture.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Settings.h"
#include "platform/render/PictureFiles.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Director.h"
#include "platform/scene/LabelTTF.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItemImage.h"
#include "platform/scene/MenuItemToggle.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "support/CatalogBytes.h"

using platform::Point;

namespace {

constexpr const char* kTouch = "data/geffect/okbackTouch.mp3";
// The exit button's prompt and the back key's prompt both carry this tag, so one lookup finds
// either.
constexpr int kPromptTag = 10000001;

// The main menu on stage, over pictures of the design size (so fractions of the background
// are screen fractions) and a 680 x 350 prompt.
class MainMenuTest : public app_test::ScreenTest {
protected:
    // The world map screens are registered with KoSystem because the start button ends in one of
    // them. Every button picture is 80 x 50, and the title test relies on that: half the height is
    // the 25 in its expected position.
    void SetUp() override {
        ScreenTest::SetUp();
        addWorldMapScreens(*KoSystem::sharedKoSystem());
        addPicture("data/imgs/fengmian.png", 960, 640);
        for (const char* button :
             {"data/imgs/fmuiexit_1.png", "data/imgs/opengame_1.png",
              "data/imgs/MainSoundButton1.png", "data/imgs/MainSoundButtonShut1.png",
              "data/imgs/MainMusicButton1.png", "data/imgs/MainMusicButtonShut1.png",
              "data/imgs/popuplayer/pop_button1.png"}) {
            addPicture(button, 80, 50);
        }
        addPicture("data/imgs/popuplayer/bg.png", 400, 300);
    }
    MainMenuScene* showMenu() {
        menu_ = MainMenuScene::create();
        scene()->addChild(menu_);
        return menu_;
    }
    // Looks the prompt up afresh on each call and gives null when there is none, so tests use it
    // both to reach the prompt and to see that it has closed.
    KoPopupLayer* prompt() const {
        return dynamic_cast<KoPopupLayer*>(menu_->getChildByTag(kPromptTag));
    }
    // Presses a prompt button once its pop-in has ended.
    void tapPromptButton(int tag) {
        stepSeconds(0.2);
        tap(onScreen(prompt()->getMenuButton()->getChildByTag(tag)));
    }
    // Takes 1 for on and 0 for off. The keys read crosswise: "soundVol" holds the music switch and
    // "effectVol" the effects switch.
    static void storeSwitches(int music, int effects) {
        platform::Settings& settings = platform::Settings::shared();
        settings.setIntegerForKey("soundVol", music);
        settings.setIntegerForKey("kFirstSoundRunSoundSet", 1);
        settings.setIntegerForKey("effectVol", effects);
        settings.setIntegerForKey("kFirstRunSoundSet", 1);
        settings.flush();
    }

    // A plain pointer: the scene keeps the menu alive. After removeFromParent it must not be used
    // until showMenu has set it again.
    MainMenuScene* menu_ = nullptr;
};

TEST_F(MainMenuTest, LaysOutTheTitleScreenAndStartsItsTrack) {
    platform::Scene* menuScene = MainMenuScene::scene();
    ASSERT_EQ(menuScene->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<MainMenuScene*>(menuScene->getChildren()[0].get()), nullptr);

    showMenu();
    EXPECT_TRUE(menu_->isKeypadEnabled());
    platform::Sprite* background = menu_->getBackground();
    EXPECT_EQ(background->getPosition(), Point(480, 320));
    ASSERT_GE(menu_->getChildrenCount(), 4u);
    EXPECT_EQ(menu_->getChildren()[1]->getPosition(), Point(480, 640 * 0.96f));
    EXPECT_EQ(menu_->getChildren()[2]->getPosition(), Point(480, 640 * 0.04f));
    EXPECT_EQ(background->getChildren()[0]->getPosition(), Point(960 * 0.4f, 640 * 0.75f));

    // With nothing laid over the menu, the last child is the button menu. Its child 0 opens the
    // exit prompt and its child 1 starts the game, and later tests reach both buttons by these
    // positions.
    auto* buttons = dynamic_cast<platform::Menu*>(menu_->getChildren().back().get());
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->getZOrder(), 4);
    ASSERT_EQ(buttons->getChildrenCount(), 2u);
    EXPECT_EQ(buttons->getChildren()[0]->getPosition(), Point(960 * 0.94f, 640 * 0.87f));
    EXPECT_EQ(buttons->getChildren()[1]->getPosition(), Point(960 * 0.3f, 640 * 0.13f));

    // The switches hang in a holder on the background, so their positions are fractions of the
    // background picture and not of the menu layer.
    platform::Node* switches = background->getChildByTag(1000);
    ASSERT_NE(switches, nullptr);
    EXPECT_EQ(switches->getZOrder(), 1000);
    EXPECT_EQ(menu_->getSoundToggle()->getParent(), switches);
    EXPECT_EQ(menu_->getSoundToggle()->getPosition(), Point(960 * 0.05f, 640 * 0.87f));
    EXPECT_EQ(menu_->getMusicToggle()->getPosition(), Point(960 * 0.15f, 640 * 0.87f));

    // Two menus have been made by now, but the one inside menuScene never went on stage, so a
    // single start is recorded.
    ASSERT_EQ(audio().musicStarts().size(), 1u);
    EXPECT_EQ(audio().musicStarts()[0].file, "data/music/mainbg.mp3");
    EXPECT_TRUE(audio().musicStarts()[0].loop);
}

// The title keeps its place while it fits under the round buttons along the top, and is
// lowered just clear of them when its picture is taller, whatever the language's picture.
TEST_F(MainMenuTest, TheTitleStandsClearOfTheRoundButtons) {
    // The round buttons are centred at 640 * 0.87 = 556.8 and are 50 high, so their lower edge is
    // at 531.8. A title 60 high centred at 480 reaches 510 and stays. One 210 high would reach
    // 585, so its top is set kTitleGap below 531.8 and its centre another 105 lower.
    const struct {
        float height;
        float expectedY;
    } titles[] = {{60, 640 * 0.75f}, {210, 640 * 0.87f - 25 - MainMenuScene::kTitleGap - 105}};
    for (const auto& title : titles) {
        SCOPED_TRACE(title.height);
        // Textures are cached by file name. Without this the second pass would go on using the
        // size of the first title.
        platform::TextureCache::shared().removeTextureForKey("data/imgs/fmlogo.png");
        addPicture("data/imgs/fmlogo.png", 540, title.height);
        showMenu();
        platform::Sprite* logo = menu_->getLogo();
        EXPECT_FLOAT_EQ(logo->getPositionX(), 960 * 0.4f);
        EXPECT_FLOAT_EQ(logo->getPositionY(), title.expectedY);
        float logoTop = logo->getPositionY() + logo->getContentSize().height / 2;
        for (const platform::Node* button :
             {static_cast<const platform::Node*>(menu_->getSoundToggle()),
              static_cast<const platform::Node*>(menu_->getMusicToggle())}) {
            // The button's own origin is its lower left corner, so this y is its bottom edge on
            // screen. It can be compared with the title's position because the background is
            // exactly as large as the screen.
            EXPECT_LE(logoTop + MainMenuScene::kTitleGap,
                      button->convertToWorldSpace(Point(0, 0)).y);
        }
        menu_->removeFromParent();
    }
}

TEST_F(MainMenuTest, TogglesShowTheStoredSwitches) {
    // The stored switches use 1 for on, while the toggles use index 0 for on, so the two run
    // opposite ways. Music 0 with effects 1 gives music index 1, sound index 0 and a track volume
    // of 0.
    struct Case {
        int music, effects;
        unsigned musicState, soundState;
        float trackVolume;
    };
    for (const Case& c : {Case{1, 1, 0, 0, 1.0f}, Case{0, 1, 1, 0, 0.0f}, Case{1, 0, 0, 1, 1.0f},
                          Case{0, 0, 1, 1, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << ", effects " << c.effects);
        // A new run: the stored switches, full engine volumes.
        storeSwitches(c.music, c.effects);
        // The shared sound object has to be made anew to take up the values just stored. The
        // engine volumes are reset because a case with music off leaves the track at 0, and the
        // sound record is cleared so that each case counts its own single start.
        SoundBLL::purgeSharedSound();
        platform::AudioEngine::shared().setBackgroundMusicVolume(1);
        platform::AudioEngine::shared().setEffectsVolume(1);
        audio().clear();
        showMenu();
        EXPECT_EQ(menu_->getMusicToggle()->getSelectedIndex(), c.musicState);
        EXPECT_EQ(menu_->getSoundToggle()->getSelectedIndex(), c.soundState);
        ASSERT_EQ(audio().musicStarts().size(), 1u);
        // With the music switched off the track is started all the same, only at volume 0, so
        // there is something to turn up when the switch goes on again.
        EXPECT_EQ(audio().musicStarts()[0].volume, c.trackVolume);
        menu_->removeFromParent();
    }
}

TEST_F(MainMenuTest, FreshInstallationShowsBothSwitchesOn) {
    showMenu();
    EXPECT_EQ(menu_->getMusicToggle()->getSelectedIndex(), 0u);
    EXPECT_EQ(menu_->getSoundToggle()->getSelectedIndex(), 0u);
}

TEST_F(MainMenuTest, EffectsToggleClicksBeforeItSwitches) {
    showMenu();
    SoundBLL* sound = SoundBLL::sharedSound();
    Point toggle = onScreen(menu_->getSoundToggle());

    tap(toggle); // off: the click is still heard
    EXPECT_EQ(menu_->getSoundToggle()->getSelectedIndex(), 1u);
    // The names run crosswise here as well: isMusicMute tells about the effects switch and
    // isSoundMute about the music switch.
    EXPECT_TRUE(sound->isMusicMute());
    tap(toggle); // on again: the click comes while still muted
    EXPECT_EQ(menu_->getSoundToggle()->getSelectedIndex(), 0u);
    EXPECT_FALSE(sound->isMusicMute());

    EXPECT_EQ(effectFiles(), (std::vector<std::string>{kTouch, kTouch}));
    // The click is played before the switch changes. Turning effects off is therefore heard at 1,
    // and turning them on again plays at 0 because the mute still holds.
    EXPECT_EQ(effectVolumes(), (std::vector<float>{1.0f, 0.0f}));
    EXPECT_FALSE(sound->isSoundMute()); // the music switch is untouched
    EXPECT_EQ(menu_->getMusicToggle()->getSelectedIndex(), 0u);
}

TEST_F(MainMenuTest, MusicToggleSwitchesTheTrackVolumeAndShowsIt) {
    showMenu();
    SoundBLL* sound = SoundBLL::sharedSound();
    Point toggle = onScreen(menu_->getMusicToggle());

    tap(toggle);
    EXPECT_EQ(menu_->getMusicToggle()->getSelectedIndex(), 1u);
    EXPECT_TRUE(sound->isSoundMute());
    EXPECT_EQ(audio().musicVolume(), 0.0f);
    // The choice is written to the settings by the tap itself, not when the menu closes.
    EXPECT_EQ(platform::Settings::shared().getIntegerForKey("soundVol"), 0);
    tap(toggle);
    EXPECT_EQ(menu_->getMusicToggle()->getSelectedIndex(), 0u);
    EXPECT_FALSE(sound->isSoundMute());
    EXPECT_EQ(audio().musicVolume(), 1.0f);

    EXPECT_EQ(effectFiles(), (std::vector<std::string>{kTouch, kTouch}));
    // Both clicks play at full volume, since the music switch has no say over effects.
    EXPECT_EQ(effectVolumes(), (std::vector<float>{1.0f, 1.0f}));
    EXPECT_EQ(menu_->getSoundToggle()->getSelectedIndex(), 0u);
}

TEST_F(MainMenuTest, ExitButtonOpensThePromptWhoseCancelClosesItAndOkEndsTheGame) {
    showMenu();
    tap(onScreen(menu_->getChildren().back()->getChildren()[0].get()));
    KoPopupLayer* shown = prompt();
    ASSERT_NE(shown, nullptr);
    // The exit button puts its prompt at this height. The back key's prompt goes higher, at
    // 10000000.
    EXPECT_EQ(shown->getZOrder(), 1999999);
    EXPECT_EQ(effectFiles(), std::vector<std::string>{kTouch});
    EXPECT_EQ(shown->getLabelTitle()->getString(), "提示");
    EXPECT_EQ(shown->getLabelContentText()->getString(), "是否确定退出游戏?");
    // A popup button's caption is the label added last to it, on top of its picture. Tag 0 is the
    // confirming button and tag 1 the cancelling one.
    auto caption = [&](int tag) {
        return dynamic_cast<platform::LabelTTF*>(
                   shown->getMenuButton()->getChildByTag(tag)->getChildren().back().get())
            ->getString();
    };
    EXPECT_EQ(caption(0), "确定");
    EXPECT_EQ(caption(1), "取消");

    // The menu beneath is dead while the prompt shows.
    tap(onScreen(menu_->getChildren().back()->getChildren()[1].get()));
    EXPECT_EQ(menu_->getChildByTag(kPromptTag), shown);
    for (const auto& child : menu_->getChildren()) {
        EXPECT_EQ(dynamic_cast<DoorLayer*>(child.get()), nullptr);
    }

    tapPromptButton(1);
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_FALSE(platform::Director::getInstance()->isEnded());

    // The prompt is opened a second time to show that cancelling leaves the exit button working,
    // and that confirming both closes the prompt and ends the game.
    tap(onScreen(menu_->getChildren().back()->getChildren()[0].get()));
    tapPromptButton(0);
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_TRUE(platform::Director::getInstance()->isEnded());
}

TEST_F(MainMenuTest, BackKeyOpensOnePromptAndASecondOnlyClicks) {
    showMenu();
    pressBack();
    KoPopupLayer* shown = prompt();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getZOrder(), 10000000);
    pressBack();
    // The same pointer shows that the first prompt was kept and not replaced. The count below is
    // needed as well, because a lookup by tag returns one child and would not reveal a duplicate.
    EXPECT_EQ(prompt(), shown);
    int prompts = 0;
    for (const auto& child : menu_->getChildren()) {
        prompts += child->getTag() == kPromptTag;
    }
    EXPECT_EQ(prompts, 1);
    // One click for each press, including the press that opened nothing.
    EXPECT_EQ(effectFiles(), (std::vector<std::string>{kTouch, kTouch}));

    tapPromptButton(1);
    EXPECT_EQ(prompt(), nullptr);
    // Once the first prompt has been cancelled the key opens a new one, so the limit is one prompt
    // at a time and not one for each menu.
    pressBack();
    ASSERT_NE(prompt(), nullptr);
    tapPromptButton(0);
    EXPECT_TRUE(platform::Director::getInstance()->isEnded());
}

TEST_F(MainMenuTest, StartClosesADoorOverTheMenu) {
    showMenu();
    tap(onScreen(menu_->getChildren().back()->getChildren()[1].get()));
    // The menu adds the door as an ordinary child, so it is searched for by type.
    DoorLayer* door = nullptr;
    for (const auto& child : menu_->getChildren()) {
        if (auto* found = dynamic_cast<DoorLayer*>(child.get())) {
            door = found;
        }
    }
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->getZOrder(), 1999999);
    stepFrames(1);
    EXPECT_TRUE(door->getUpperHalf()->isVisible());
    // Unlike the other buttons, start makes no click. The first sound is the door's own, at frame
    // 30, which is the 1 frame above and the 29 below.
    EXPECT_TRUE(effectFiles().empty());

    stepFrames(29);
    EXPECT_EQ(effectFiles(), std::vector<std::string>{"data/geffect/doorclose.mp3"});
    // Nothing of the menu answers while the door is there.
    tap(onScreen(menu_->getMusicToggle()));
    tap(onScreen(menu_->getChildren().back()->getChildren()[0].get()));
    EXPECT_EQ(menu_->getMusicToggle()->getSelectedIndex(), 0u);
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_EQ(effectFiles().size(), 1u);

    // 1.5 s after the door closed the world map is asked for, and shows from the next frame.
    stepFrames(90);
    EXPECT_EQ(platform::Director::getInstance()->getRunningScene(), scene());
    stepFrames(1);
    platform::Scene* shown = platform::Director::getInstance()->getRunningScene();
    ASSERT_NE(shown, scene());
    ASSERT_EQ(shown->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<MainMapScene*>(shown->getChildren()[0].get()), nullptr);
}

} // namespace

// The language switch stands beside the sound switches, changes the menu's words and pictures
// at once, and the next run starts in the language chosen, whatever the locale says.
TEST_F(MainMenuTest, TheLanguageSwitchSpeaksAtOnceAndIsRememberedAfterARestart) {
    const std::string root = platform::FileUtils::shared().getResourceRoot();
    std::filesystem::create_directories(root + "data/imgs");
    std::filesystem::create_directories(root + "data/locale/en/imgs");
    // Real files are written here, of different widths, so that a width alone tells the language
    // in use: 200 for Chinese and 260 for English. Cached textures of the same names are dropped
    // first, or the files would not be read.
    for (const char* name : {"imgs/opengame_1.png", "imgs/fmlogo.png"}) {
        platform::TextureCache::shared().removeTextureForKey(std::string("data/") + name);
        ASSERT_TRUE(writeSolidPng(root + "data/" + name, 200, 90, {200, 0, 0, 255}));
        ASSERT_TRUE(writeSolidPng(root + "data/locale/en/" + name, 260, 90, {0, 0, 200, 255}));
    }
    // A catalogue holds two entries: the header, which gettext keeps under the empty id, and the
    // exit question, which is enough to tell the languages apart.
    auto writeCatalog = [&](const char* code, const char* question) {
        std::filesystem::create_directories(root + "data/locale/" + code + "/LC_MESSAGES");
        std::ofstream(root + "data/locale/" + code + "/LC_MESSAGES/ramparts.mo")
            << testing_support::catalogBytes(
                   {{"", testing_support::kCatalogHeader}, {ui_text::kExitQuestion.id, question}});
    };
    writeCatalog("zh", "是否确定退出游戏?");
    writeCatalog("en", "Quit the game?");
    // Stands in for a restart. The language object is dropped and the settings are read again from
    // storage, so only a choice that was really saved survives. The lookup answers LANG with
    // "C.UTF-8", which names neither language, and gives null for anything else.
    auto startRun = [] {
        LanguageBLL::purgeSharedLanguage();
        platform::Settings::shared().reload();
        LanguageBLL::sharedLanguageBLL()->start(std::nullopt, [](const char* name) {
            return std::string(name) == "LANG" ? "C.UTF-8" : nullptr;
        });
    };
    auto startWidth = [&] { return menu_->getStartItem()->getContentSize().width; };
    // Calls the exit handler directly, copies the question and then removes the prompt, so that
    // the next call opens a fresh one and no prompt is left to block later taps.
    auto question = [&] {
        menu_->exitHander(nullptr);
        std::string text = prompt()->getLabelContentText()->getString();
        prompt()->removeFromParent();
        return text;
    };

    startRun();
    showMenu();
    platform::MenuItemToggle* toggle = menu_->getLanguageToggle();
    EXPECT_EQ(toggle->getParent(), menu_->getSoundToggle()->getParent());
    EXPECT_EQ(toggle->getPosition(), Point(960 * 0.25f, 640 * 0.87f));
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(startWidth(), 200);

    tap(onScreen(toggle));
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    EXPECT_EQ(LanguageBLL::sharedLanguageBLL()->getLanguage(), Language::English);
    // The menu was not built again: the same start button and title now show the English pictures.
    EXPECT_EQ(startWidth(), 260);
    EXPECT_EQ(menu_->getLogo()->getContentSize().width, 260);
    EXPECT_EQ(question(), "Quit the game?");
    // One click comes from the tap on the toggle, the other from the exit handler called inside
    // question().
    EXPECT_EQ(effectFiles(), (std::vector<std::string>{kTouch, kTouch}));

    // The old menu goes before the new run begins, so what the next one shows comes from the saved
    // choice and not from a menu that was switched while on stage.
    menu_->removeFromParent();
    startRun();
    showMenu();
    EXPECT_EQ(menu_->getLanguageToggle()->getSelectedIndex(), 1u);
    EXPECT_EQ(startWidth(), 260);

    tap(onScreen(menu_->getLanguageToggle()));
    EXPECT_EQ(startWidth(), 200);
    EXPECT_EQ(question(), "是否确定退出游戏?");
    menu_->removeFromParent();
    startRun();
    // Switching back is saved like the first change: this run no longer starts in English.
    EXPECT_EQ(LanguageBLL::sharedLanguageBLL()->getLanguage(), Language::Chinese);
}

namespace {

class ContinueOfferTest : public MainMenuTest {
protected:
    KoPopupLayer* offer() const {
        return dynamic_cast<KoPopupLayer*>(menu_->getChildByTag(MainMenuScene::kContinueOfferTag));
    }
    // Waits out the pop-in as tapPromptButton does, but looks for the offer under its own tag, so
    // an offer and an exit prompt can be open together and told apart.
    void tapOfferButton(int tag) {
        stepSeconds(0.2);
        tap(onScreen(offer()->getMenuButton()->getChildByTag(tag)));
    }
};

TEST_F(ContinueOfferTest, EachButtonAnswersOnceAndTheOfferGoes) {
    // An empty discard caption leaves the offer with one button. That button still carries
    // kContinueTag, yet it answers false, as in the third case.
    struct Case {
        int tag;
        const char* discard;
        std::vector<bool> answers;
    };
    const std::vector<Case> cases = {
        {MainMenuScene::kContinueTag, "Discard", {true}},
        {MainMenuScene::kDiscardTag, "Discard", {false}},
        {MainMenuScene::kContinueTag, "", {false}}, // only why: its one button carries nothing on
    };
    for (const Case& c : cases) {
        showMenu();
        // The answers are gathered in a list and not in a flag, so a button that answered twice
        // would give {true, true} and fail. The callback keeps a reference to this list, and the
        // offer is gone before the list is.
        std::vector<bool> answers;
        menu_->offerContinue({"Continue the battle", "level 3, hard, wave 4", "Continue", c.discard,
                              [&answers](bool yes) { answers.push_back(yes); }});
        ASSERT_TRUE(offer());
        EXPECT_EQ(offer()->getMenuButton()->getChildByTag(MainMenuScene::kDiscardTag) != nullptr,
                  !std::string(c.discard).empty());
        tapOfferButton(c.tag);
        EXPECT_EQ(answers, c.answers) << c.tag << " " << c.discard;
        EXPECT_EQ(offer(), nullptr);
        menu_->removeFromParent();
    }
}

TEST_F(ContinueOfferTest, TheBackKeyStillAsksWhetherToQuitOverTheOffer) {
    showMenu();
    bool answered = false;
    menu_->offerContinue({"t", "x", "Continue", "Discard", [&answered](bool) { answered = true; }});
    pressBack();
    ASSERT_TRUE(prompt());
    // The quit question must lie above the offer, or its buttons could not be reached. Cancelling
    // it removes only itself and does not count as an answer to the offer.
    EXPECT_GT(prompt()->getZOrder(), offer()->getZOrder());
    tapPromptButton(1); // cancel
    EXPECT_TRUE(offer()) << "the offer waits for its answer";
    EXPECT_FALSE(answered);
}

} // namespace
