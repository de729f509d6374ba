/*
 * Keeps the player's volumes and motion choice in the settings store and passes the volumes on to
 * the audio engine. Nothing is cached here: each getter reads the store, and each setter writes it
 * before the engine hears of the change.
 */
#include "Classes/preferences/Preferences.h"

#include <algorithm>

#include "platform/audio/AudioEngine.h"
#include "platform/core/Settings.h"

namespace {

constexpr const char* kMusicVolumeKey = "musicVolume";
constexpr const char* kEffectsVolumeKey = "effectsVolume";
constexpr const char* kReducedMotionKey = "reducedMotion";

// A missing key counts as full volume. Clamping on reading as well covers values that did not come
// through the setters.
int storedVolume(const char* key) {
    return std::clamp(
        platform::Settings::shared().getIntegerForKey(key, Preferences::kHighestVolume),
        Preferences::kLowestVolume, Preferences::kHighestVolume);
}

void store(const char* key, int value) {
    platform::Settings::shared().setIntegerForKey(key, value);
    platform::Settings::shared().flush();
}

// Both sides become floats before dividing, so 50 gives 0.5; integer division would give 0 for
// everything below 100.
float level(int volume) {
    return float(volume) / float(Preferences::kHighestVolume);
}

} // namespace

int Preferences::musicVolume() {
    return storedVolume(kMusicVolumeKey);
}

int Preferences::effectsVolume() {
    return storedVolume(kEffectsVolumeKey);
}

void Preferences::setMusicVolume(int volume) {
    // Clamped first so that store and engine get the same value: 130 is stored as 100 and played
    // at 1.0.
    volume = std::clamp(volume, kLowestVolume, kHighestVolume);
    store(kMusicVolumeKey, volume);
    platform::AudioEngine::shared().setMusicLevel(level(volume));
}

void Preferences::setEffectsVolume(int volume) {
    volume = std::clamp(volume, kLowestVolume, kHighestVolume);
    store(kEffectsVolumeKey, volume);
    platform::AudioEngine::shared().setEffectsLevel(level(volume));
}

bool Preferences::reducedMotion() {
    return platform::Settings::shared().getIntegerForKey(kReducedMotionKey) != 0;
}

void Preferences::setReducedMotion(bool reduced) {
    store(kReducedMotionKey, reduced ? 1 : 0);
}

// Reads the store and writes nothing back.
void Preferences::apply() {
    platform::AudioEngine::shared().setMusicLevel(level(musicVolume()));
    platform::AudioEngine::shared().setEffectsLevel(level(effectsVolume()));
}
