/*
 * Checks SoundBLL's two switches, their saved state and its handling of repeated tracks, using a
 * backend that records each start with its file, loop flag and volume. In this class setSoundMute
 * and isSoundMute govern the background music, saved as "soundVol", while setMusicMute and
 * isMusicMute govern the effects, saved as "effectVol". Tests change a switch, often call restart
 * to drop all state held in memory, then play something and read the recorder.
 */
#include <gtest/gtest.h>

#include "Classes/sound/SoundBLL.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/AutoreleasePool.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Settings.h"
#include "support/TempDir.h"

using platform::AudioEngine;
using platform::RecordingAudioBackend;

namespace {

// A fresh save folder and a recording audio backend; `restart` re-creates the singletons over
// the same folder, as a new launch of the game would.
class SoundBLLTest : public ::testing::Test {
protected:
    // The folders are set before restart, because the settings and sounds are looked up under
    // them.
    void SetUp() override {
        platform::FileUtils::shared().setWritablePath(saves_.folder());
        platform::FileUtils::shared().setResourceRoot(data_.folder());
        // The files only have to exist under the names the tests play; their content is no audio.
        for (const char* file :
             {"data/music/mainbg.mp3", "data/music/mapbg.mp3", "data/geffect/okbackTouch.mp3"}) {
            data_.write(file, "not really audio");
        }
        restart();
    }
    void TearDown() override {
        SoundBLL::purgeSharedSound();
        platform::Settings::shared().reload();
        AudioEngine::shared().shutdown();
        // These paths are shared by the whole process, so they are put back before the next test
        // runs.
        platform::FileUtils::shared().setWritablePath("");
        platform::FileUtils::shared().setResourceRoot(platform::FileUtils::defaultResourceRoot());
        platform::AutoreleasePool::shared().drain();
    }
    void restart() {
        SoundBLL::purgeSharedSound();
        platform::Settings::shared().reload();
        AudioEngine::shared().shutdown();
        // Fetched again after each shutdown; a pointer kept from the engine's earlier run must not
        // be used.
        recorder_ = &AudioEngine::shared().useRecordingBackend();
        // A new run starts the engine at full volume.
        AudioEngine::shared().setBackgroundMusicVolume(1);
        AudioEngine::shared().setEffectsVolume(1);
    }
    SoundBLL* sound() { return SoundBLL::sharedSound(); }

    testing_support::TempDir saves_;
    testing_support::TempDir data_;
    RecordingAudioBackend* recorder_ = nullptr;
};

} // namespace

TEST_F(SoundBLLTest, FreshInstallationPlaysEverythingAtFullVolume) {
    EXPECT_FALSE(sound()->isSoundMute());
    EXPECT_FALSE(sound()->isMusicMute());
    EXPECT_TRUE(sound()->isSoundFirstRun());
    EXPECT_TRUE(sound()->isFirstRun());
    sound()->playbackground("data/music/mainbg.mp3");
    ASSERT_EQ(recorder_->musicStarts().size(), 1u);
    EXPECT_TRUE(recorder_->musicStarts()[0].loop);
    EXPECT_EQ(recorder_->musicStarts()[0].volume, 1.0f);
}

TEST_F(SoundBLLTest, MusicOffSurvivesARestartAndMutesBeforeTheTrackStarts) {
    sound()->setSoundMute(true);
    restart();
    EXPECT_TRUE(sound()->isSoundMute());
    // Reading the saved switch does not touch the engine, which is still at full volume;
    // playbackground has to apply the 0 before it starts the track, or the music would be heard
    // briefly.
    EXPECT_EQ(AudioEngine::shared().getBackgroundMusicVolume(), 1.0f);
    sound()->playbackground("data/music/mainbg.mp3");
    ASSERT_EQ(recorder_->musicStarts().size(), 1u);
    EXPECT_EQ(recorder_->musicStarts()[0].volume, 0.0f);
    EXPECT_EQ(platform::Settings::shared().getIntegerForKey("soundVol"), 0);
    EXPECT_EQ(platform::Settings::shared().getIntegerForKey("kFirstSoundRunSoundSet"), 1);
}

// Four requests give three starts: only the repeat of the track already playing is dropped, and
// returning to the first track after another starts it again.
TEST_F(SoundBLLTest, SameTrackIsNotRestartedButANewOneIs) {
    sound()->playbackground("data/music/mainbg.mp3");
    sound()->playbackground("data/music/mainbg.mp3");
    sound()->playbackground("data/music/mapbg.mp3");
    sound()->playbackground("data/music/mainbg.mp3");
    auto starts = recorder_->musicStarts();
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0].file, "data/music/mainbg.mp3");
    EXPECT_EQ(starts[1].file, "data/music/mapbg.mp3");
    EXPECT_EQ(starts[2].file, "data/music/mainbg.mp3");
}

TEST_F(SoundBLLTest, EffectsOffStillStartTheEffectAtVolumeZero) {
    sound()->setMusicMute(true);
    restart();
    sound()->playEffect("data/geffect/okbackTouch.mp3");
    auto starts = recorder_->effectStarts();
    // Switched off, the effect is still started, silently, so a muted effect is seen by its volume
    // and not by a missing start.
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_FALSE(starts[0].loop);
    EXPECT_EQ(starts[0].volume, 0.0f);
}

TEST_F(SoundBLLTest, EachSwitchLeavesTheOtherVolumeAlone) {
    sound()->setSoundMute(true);
    EXPECT_EQ(AudioEngine::shared().getEffectsVolume(), 1.0f);
    EXPECT_FALSE(sound()->isMusicMute());
    // Music goes back on before the effects go off, so the final saved values differ, 1 for
    // "soundVol" and 0 for "effectVol", and a mix-up of the two keys would show.
    sound()->setSoundMute(false);
    sound()->setMusicMute(true);
    EXPECT_EQ(AudioEngine::shared().getBackgroundMusicVolume(), 1.0f);
    EXPECT_FALSE(sound()->isSoundMute());
    EXPECT_EQ(platform::Settings::shared().getIntegerForKey("effectVol"), 0);
    EXPECT_EQ(platform::Settings::shared().getIntegerForKey("soundVol"), 1);
}
