/*
 * Drives the shared AudioEngine with a backend that records requests, then checks what reached it.
 * Before each fixture test, the shared file lookup is pointed at a temporary folder of stub files,
 * both volumes go to full and a recorder is installed; afterwards the silent backend and the old
 * root return. Engine and file utilities are singletons, so anything left set would reach the next
 * test. The last test uses no fixture and tries the real device through SoundModule.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/audio/SoundModule.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

using platform::AudioEngine;
using platform::RecordingAudioBackend;

namespace {

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The text is not audio. The tests need only that the name leads to a file, because a name
        // without one never reaches the backend.
        root.write("data/music/mainbg.mp3", "fake");
        root.write("data/music/mapbg.mp3", "fake");
        root.write("data/geffect/okbackTouch.mp3", "fake");
        previousRoot = platform::FileUtils::shared().getResourceRoot();
        platform::FileUtils::shared().setResourceRoot(root.folder());
        AudioEngine::shared().setBackgroundMusicVolume(1.0f);
        AudioEngine::shared().setEffectsVolume(1.0f);
        // This points at the backend now in use. A test that asks for another one must read the
        // newly returned reference instead.
        recording = &AudioEngine::shared().useRecordingBackend();
    }
    void TearDown() override {
        // GoogleTest destroys the fixture after TearDown, so the shared root no longer points into
        // the temporary folder when that member goes.
        AudioEngine::shared().useSilentBackend();
        platform::FileUtils::shared().setResourceRoot(previousRoot);
    }

    testing_support::TempDir root;
    std::string previousRoot;
    RecordingAudioBackend* recording = nullptr;
};

TEST_F(AudioEngineTest, RecordsWhatWasStartedWithLoopFlagsAndVolumes) {
    AudioEngine& audio = AudioEngine::shared();
    audio.playBackgroundMusic("data/music/mainbg.mp3");
    // Set between the two starts: the first record must keep 1.0 and the second must show 0.0, so
    // each start holds the volume of its own moment.
    audio.setBackgroundMusicVolume(0.0f);
    audio.playBackgroundMusic("data/music/mapbg.mp3", false);
    audio.setEffectsVolume(0.25f);
    // Without a second argument an effect plays once, while music loops.
    unsigned once = audio.playEffect("data/geffect/okbackTouch.mp3");
    unsigned looping = audio.playEffect("data/geffect/okbackTouch.mp3", true);

    auto music = recording->musicStarts();
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(music[0].file, "data/music/mainbg.mp3");
    EXPECT_TRUE(music[0].loop);
    EXPECT_FLOAT_EQ(music[0].volume, 1.0f);
    EXPECT_EQ(music[1].file, "data/music/mapbg.mp3");
    EXPECT_FALSE(music[1].loop);
    EXPECT_FLOAT_EQ(music[1].volume, 0.0f);
    EXPECT_EQ(recording->currentMusic(), "data/music/mapbg.mp3");

    auto effects = recording->effectStarts();
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_FALSE(effects[0].loop);
    EXPECT_TRUE(effects[1].loop);
    EXPECT_FLOAT_EQ(effects[1].volume, 0.25f);
    // 0 is the answer for an effect that could not start, so a real id must differ from it.
    EXPECT_NE(once, 0u);
    EXPECT_NE(looping, once);
    EXPECT_EQ(recording->loopingEffects().count(looping), 1u);

    audio.stopEffect(looping);
    EXPECT_TRUE(recording->loopingEffects().empty());
    EXPECT_FLOAT_EQ(recording->musicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(recording->effectsVolume(), 0.25f);
}

// Out-of-range volumes are pulled to the nearest end of 0 to 1: 3.0 becomes 1.0 and -1.0 becomes
// 0.0.
TEST_F(AudioEngineTest, VolumesAreClampedAndSurviveAChangeOfBackend) {
    AudioEngine& audio = AudioEngine::shared();
    audio.setBackgroundMusicVolume(3.0f);
    audio.setEffectsVolume(-1.0f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.0f);

    audio.setBackgroundMusicVolume(0.5f);
    // No volume is set after this call, so the new backend can only have got 0.5 and 0.0 from the
    // engine.
    RecordingAudioBackend& fresh = audio.useRecordingBackend();
    EXPECT_FLOAT_EQ(fresh.musicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(fresh.effectsVolume(), 0.0f);
}

TEST_F(AudioEngineTest, MusicPauseResumeAndStop) {
    AudioEngine& audio = AudioEngine::shared();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("data/music/mainbg.mp3");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_TRUE(recording->isMusicPaused());
    // A paused track still counts as playing; only stopping it turns the answer to false.
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(recording->isMusicPaused());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, MissingFileLogsOnceAndPlaysNothing) {
    AudioEngine& audio = AudioEngine::shared();
    // Started before the capture opens, so the failed start below has a track to end and only
    // later lines are counted.
    audio.playBackgroundMusic("data/music/mainbg.mp3");
    platform::LogCapture capture;
    audio.playBackgroundMusic("data/music/nowhere.mp3");
    EXPECT_EQ(audio.playEffect("data/geffect/nowhere.mp3"), 0u);
    EXPECT_EQ(audio.playEffect("data/geffect/nowhere.mp3"), 0u);
    audio.preloadEffect("data/geffect/nowhere.mp3");

    EXPECT_EQ(recording->starts().size(), 1u);
    EXPECT_TRUE(recording->preloaded().empty());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "the old track must not go on";
    // Four failed calls name two files, one music and one effect, and each file is logged once.
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_TRUE(capture.contains("data/music/nowhere.mp3"));
    EXPECT_TRUE(capture.contains("data/geffect/nowhere.mp3"));
}

TEST_F(AudioEngineTest, PreloadReachesTheBackend) {
    AudioEngine::shared().preloadEffect("data/geffect/okbackTouch.mp3");
    ASSERT_EQ(recording->preloaded().size(), 1u);
    EXPECT_EQ(recording->preloaded()[0], "data/geffect/okbackTouch.mp3");
}

TEST_F(AudioEngineTest, PausingOrResumingBeforeAnythingPlayedTakesNoDevice) {
    // The engine starts without a backend here, so the test asks the engine and the log and leaves
    // the recorder alone.
    AudioEngine::shared().shutdown();
    platform::LogCapture log;
    AudioEngine::shared().pauseBackgroundMusic();
    AudioEngine::shared().resumeBackgroundMusic();
    EXPECT_FALSE(AudioEngine::shared().isDeviceOpen());
    // Nothing looked for a device either (a machine without one would have said so).
    EXPECT_TRUE(log.errorLines().empty());
    EXPECT_TRUE(log.lines().empty());
}

// Opens the machine's real sound device through the sound module, if it has one, and closes it
// again.
TEST(SdlAudioBackendTest, LookingForADeviceSaysAtMostOneLine) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    { auto device = platform::SoundModule::openDevice(); }
    // The device was closed at the end of the block above, so output from closing is counted too.
    std::string said =
        testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
    std::size_t lines = static_cast<std::size_t>(std::count(said.begin(), said.end(), '\n'));
    EXPECT_LE(lines, 1u) << said;
    if (lines == 1) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // check. Silence is also accepted, for a machine that has a device.
        EXPECT_EQ(said.rfind("AudioEngine: no audio", 0), 0u) << said;
    }
}

} // namespace
