/*
 * Passes music and effects on to the audio engine and keeps a mute switch for each in the settings
 * store. A switch is two keys, a volume of 0 or 1 and a flag that it has been set. The mute state
 * is read from the store on every question, and the engine's volume is set to 0 again before a
 * muted sound starts. The object itself remembers just the name of the current track.
 */
#include "Classes/sound/SoundBLL.h"

#include <string>

#include "platform/audio/AudioEngine.h"
#include "platform/core/Settings.h"

namespace {

SoundBLL* sharedInstance = nullptr;

constexpr const char* kSoundVol = "soundVol";
constexpr const char* kFirstSoundRun = "kFirstSoundRunSoundSet";
constexpr const char* kEffectVol = "effectVol";
constexpr const char* kFirstEffectRun = "kFirstRunSoundSet";

// Flushes after each key, so a switch survives even if the game ends abruptly right afterwards.
void storeAndFlush(const char* key, int value) {
    platform::Settings& settings = platform::Settings::shared();
    settings.setIntegerForKey(key, value);
    settings.flush();
}

} // namespace

SoundBLL* SoundBLL::sharedSound() {
    // Made on first use and kept until purgeSharedSound, after which the next call builds a new
    // object that remembers no track.
    if (!sharedInstance) {
        sharedInstance = new SoundBLL();
        sharedInstance->init();
    }
    return sharedInstance;
}

void SoundBLL::purgeSharedSound() {
    if (sharedInstance) {
        sharedInstance->release();
        sharedInstance = nullptr;
    }
}

bool SoundBLL::init() {
    // "0" matches no track, so the first track always starts.
    setcurrBackground(platform::String::create("0"));
    return true;
}

void SoundBLL::playbackground(const char* file) {
    if (isSoundMute()) {
        setSoundMute(true); // bring the engine's volume back in line before anything plays
    }
    // Comes after the mute check on purpose: asking again for the current track doesn't restart
    // it, but still brings a muted engine back to volume 0.
    if (currBackground_ && currBackground_->getString() == file) {
        return;
    }
    setcurrBackground(platform::String::create(file));
    platform::AudioEngine::shared().playBackgroundMusic(file, true);
}

void SoundBLL::playEffect(const char* file) {
    if (isMusicMute()) {
        setMusicMute(true);
    }
    platform::AudioEngine::shared().playEffect(file, false);
}

void SoundBLL::preloadEffect(const char* file) {
    platform::AudioEngine::shared().preloadEffect(file);
}

void SoundBLL::setSoundMute(bool mute) {
    float volume = mute ? 0.0f : 1.0f;
    platform::AudioEngine::shared().setBackgroundMusicVolume(volume);
    saveSoundVol(volume);
    // The flag is stored after the volume, since isSoundMute ignores the volume until the flag is
    // there.
    setSoundAlreadRun();
}

bool SoundBLL::isSoundMute() {
    // Volume 0 counts as a mute only once the flag is set. With both keys at 0, as before the
    // switch was ever used, the music is not muted.
    return !isSoundFirstRun() && platform::Settings::shared().getIntegerForKey(kSoundVol) == 0;
}

bool SoundBLL::isSoundFirstRun() {
    return platform::Settings::shared().getIntegerForKey(kFirstSoundRun) == 0;
}

void SoundBLL::setSoundAlreadRun() {
    storeAndFlush(kFirstSoundRun, 1);
}

void SoundBLL::saveSoundVol(float volume) {
    // The cast drops the fraction: 0.5 would be stored as 0 and read back as muted. The setters
    // here pass 0 or 1.
    storeAndFlush(kSoundVol, static_cast<int>(volume));
}

void SoundBLL::setMusicMute(bool mute) {
    float volume = mute ? 0.0f : 1.0f;
    platform::AudioEngine::shared().setEffectsVolume(volume);
    saveEffectVol(volume);
    setAlreadRun();
}

bool SoundBLL::isMusicMute() {
    // The same rule as isSoundMute, on the effects' own pair of keys, so one switch never affects
    // the other.
    return !isFirstRun() && platform::Settings::shared().getIntegerForKey(kEffectVol) == 0;
}

bool SoundBLL::isFirstRun() {
    return platform::Settings::shared().getIntegerForKey(kFirstEffectRun) == 0;
}

void SoundBLL::setAlreadRun() {
    storeAndFlush(kFirstEffectRun, 1);
}

void SoundBLL::saveEffectVol(float volume) {
    storeAndFlush(kEffectVol, static_cast<int>(volume));
}
