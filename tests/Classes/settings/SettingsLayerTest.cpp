/*
 * Drives the settings screen by taps and checks each change in the control, in the recorded sound
 * and in the stored preferences. Setup drops the sound and language singletons, switches audio to
 * a recording backend and caches pictures before a screen is opened. A restart is imitated by
 * reloading the store and applying it to an engine put back to full level. The last test opens the
 * screen from the main menu and follows the back key through both layers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/lang/LanguageBLL.h"
#include "Classes/menu/MainMenuScene.h"
#include "Classes/preferences/Preferences.h"
#include "Classes/settings/SettingsLayer.h"
#include "Classes/sound/SoundBLL.h"
#include "harness/DirectorFixture.h"
#include "platform/app/ShellWindow.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/Settings.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/LabelTTF.h"
#include "platform/scene/MenuItemImage.h"
#include "platform/scene/MenuItemToggle.h"
#include "platform/scene/Scene.h"

using platform::Point;

namespace {

// The settings screen over an empty stage, its pictures and the main menu's standing in at
// known sizes, sounds recorded, settings in the fixture's save folder.
class SettingsLayerTest : public testing_support::DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        // Sound and language are dropped first, so nothing an earlier test chose carries over into
        // this one.
        SoundBLL::purgeSharedSound();
        LanguageBLL::purgeSharedLanguage();
        platform::AudioEngine::shared().shutdown();
        // Borrowed from the audio engine. It is fetched after the shutdown above and not to be
        // used after the one in teardown.
        audio_ = &platform::AudioEngine::shared().useRecordingBackend();
        scene_ = runEmptyScene();
        picture("data/imgs/settings/panel.png", 640, 520);
        picture("data/imgs/fengmian.png", 960, 640);
        // Builds names such as settings/minus1.png. The buttons get their known size from these
        // pictures.
        for (const char* name : {"minus", "plus", "on", "off", "close"}) {
            picture(std::string("data/imgs/settings/") + name + "1.png", 56, 56);
        }
    }
    void TearDown() override {
        DirectorFixture::TearDown();
        // The texture cache is shared, so pictures left in it would be found by later tests.
        for (const std::string& name : pictures_) {
            platform::TextureCache::shared().removeTextureForKey(name);
        }
        SoundBLL::purgeSharedSound();
        LanguageBLL::purgeSharedLanguage();
        platform::AudioEngine::shared().shutdown();
        // The engine's levels are shared as well, and a test may leave them at 0.7 or 0.
        platform::AudioEngine::shared().setMusicLevel(1);
        platform::AudioEngine::shared().setEffectsLevel(1);
    }
    void picture(const std::string& name, int width, int height) {
        // Four bytes a pixel, all 255, which is opaque white: a 56 by 56 button takes 12544 bytes.
        std::vector<std::uint8_t> pixels(std::size_t(width * height * 4), 255);
        platform::TextureCache::shared().addTexture(
            platform::Texture::createWithPixels(pixels.data(), width, height), name);
        pictures_.push_back(name);
    }
    SettingsLayer* open() {
        SettingsLayer* layer = SettingsLayer::create();
        scene_->addChild(layer);
        return layer;
    }
    // A position is relative to the parent, so the parent converts it. The node must therefore
    // already have one.
    static Point onScreen(const platform::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    // A restart: the store read again from its file, the audio engine's levels back to full.
    void restart() {
        // The order matters. The levels go to full first and the preferences are applied last, so
        // a level below full afterwards can only come from the store.
        platform::Settings::shared().reload();
        platform::AudioEngine::shared().setMusicLevel(1);
        platform::AudioEngine::shared().setEffectsLevel(1);
        Preferences::apply();
    }

    platform::RecordingAudioBackend* audio_ = nullptr;
    platform::Scene* scene_ = nullptr;
    // Keys of the pictures added by this test, kept for teardown to remove.
    std::vector<std::string> pictures_;
};

TEST_F(SettingsLayerTest, EveryChangeIsAppliedAtOnceAndRememberedAfterARestart) {
    SettingsLayer* layer = open();
    EXPECT_EQ(layer->getMusicValue()->getString(), "100") << "a first run plays at full level";
    EXPECT_EQ(layer->getFullscreenToggle()->getSelectedIndex(), SettingsLayer::kOff);
    EXPECT_EQ(layer->getMotionToggle()->getSelectedIndex(), SettingsLayer::kOff);

    // Each tap takes off 10, so three lead from 100 to 70, heard as 0.7.
    for (int i = 0; i < 3; ++i) {
        tap(onScreen(layer->getMusicDown()));
    }
    EXPECT_EQ(layer->getMusicValue()->getString(), "70");
    EXPECT_FLOAT_EQ(audio_->musicVolume(), 0.7f) << "heard at the new level at once";
    tap(onScreen(layer->getEffectsUp()));
    EXPECT_EQ(layer->getEffectsValue()->getString(), "100") << "no higher than 100";
    // Ten taps reach 0; the eleventh checks that the level stops there.
    for (int i = 0; i < 11; ++i) {
        tap(onScreen(layer->getEffectsDown()));
    }
    EXPECT_EQ(layer->getEffectsValue()->getString(), "0") << "no lower than 0";
    // Stops the test if no effect was played, since back() on an empty list is undefined.
    ASSERT_FALSE(audio_->effectStarts().empty());
    EXPECT_FLOAT_EQ(audio_->effectStarts().back().volume, 0.0f)
        << "the touch is heard at the level it chose";
    tap(onScreen(layer->getFullscreenToggle()));
    tap(onScreen(layer->getMotionToggle()));
    tap(onScreen(layer->getLanguageToggle()));
    EXPECT_TRUE(platform::isShellFullscreen());
    EXPECT_TRUE(Preferences::reducedMotion());
    EXPECT_EQ(LanguageBLL::sharedLanguageBLL()->getLanguage(), Language::English);

    // The music switch keeps the level: off is silence, on again is the level chosen.
    SoundBLL::sharedSound()->setSoundMute(true);
    EXPECT_FLOAT_EQ(audio_->musicVolume(), 0.0f);
    SoundBLL::sharedSound()->setSoundMute(false);
    EXPECT_FLOAT_EQ(audio_->musicVolume(), 0.7f);

    // The first screen goes away, so the one opened below has to take its values from the
    // preferences.
    layer->removeFromParent();
    restart();
    EXPECT_FLOAT_EQ(audio_->musicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(audio_->effectsVolume(), 0.0f);
    SettingsLayer* again = open();
    EXPECT_EQ(again->getMusicValue()->getString(), "70");
    EXPECT_EQ(again->getEffectsValue()->getString(), "0");
    EXPECT_EQ(again->getFullscreenToggle()->getSelectedIndex(), SettingsLayer::kOn);
    EXPECT_EQ(again->getMotionToggle()->getSelectedIndex(), SettingsLayer::kOn);
    // Index 1 is the English chosen by the tap above.
    EXPECT_EQ(again->getLanguageToggle()->getSelectedIndex(), 1u);
}

TEST_F(SettingsLayerTest, AStoredVolumeOutsideTheRangeIsBroughtInside) {
    // Written straight to the store, because the buttons stop at 0 and 100. Reading brings 250
    // down to 100 and -40 up to 0, and the engine then gets 1.0 and 0.0.
    platform::Settings::shared().setIntegerForKey("musicVolume", 250);
    platform::Settings::shared().setIntegerForKey("effectsVolume", -40);
    EXPECT_EQ(Preferences::musicVolume(), 100);
    EXPECT_EQ(Preferences::effectsVolume(), 0);
    Preferences::apply();
    EXPECT_FLOAT_EQ(audio_->musicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio_->effectsVolume(), 0.0f);
}

// On the main menu the back key closes the settings screen first; only then does it ask
// whether to quit. Nothing beneath the open screen can be touched.
TEST_F(SettingsLayerTest, TheBackKeyClosesTheScreenBeforeTheMenuAsksToQuit) {
    // The main menu's own button pictures, needed in addition to those from setup.
    picture("data/imgs/MainSettingsButton1.png", 76, 76);
    picture("data/imgs/opengame_1.png", 280, 96);
    MainMenuScene* menu = MainMenuScene::create();
    scene_->addChild(menu);
    tap(onScreen(menu->getSettingsItem()));
    // The menu holds the open screen as a tagged child. The cast gives null if there is none or if
    // it is of another type, and the check below then ends the test.
    auto* settings = dynamic_cast<SettingsLayer*>(menu->getChildByTag(MainMenuScene::kSettingsTag));
    ASSERT_NE(settings, nullptr);
    // Taps the same point again, now beneath the open screen. Finding the same pointer shows that
    // no second screen took its place.
    tap(onScreen(menu->getSettingsItem()));
    EXPECT_EQ(menu->getChildByTag(MainMenuScene::kSettingsTag), settings) << "one screen only";

    // The first press removes the settings screen and must not raise the quit prompt as well; the
    // second finds no screen open and raises it.
    pressBack();
    EXPECT_EQ(menu->getChildByTag(MainMenuScene::kSettingsTag), nullptr);
    EXPECT_EQ(menu->getChildByTag(MainMenuScene::kExitPromptTag), nullptr);
    pressBack();
    EXPECT_NE(menu->getChildByTag(MainMenuScene::kExitPromptTag), nullptr);
}

} // namespace
