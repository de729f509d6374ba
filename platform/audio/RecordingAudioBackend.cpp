/*
 * Keeps a log of requests on top of the silent backend's behaviour. Play, preload and stop calls
 * go to the base first, which maintains the playing state and hands out ids, and are then noted
 * here. Music and effects share one list, so their relative order is kept. The volume setters only
 * store a value, which the next start copies into its entry.
 */
#include "platform/audio/RecordingAudioBackend.h"

namespace platform {

void RecordingAudioBackend::playMusic(const std::string& name, const std::string& path, bool loop) {
    SilentAudioBackend::playMusic(name, path, loop);
    currentMusic_ = name;
    starts_.push_back({Kind::Music, name, loop, musicVolume_, 0});
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    musicVolume_ = volume;
}

void RecordingAudioBackend::preloadEffect(const std::string& name, const std::string& path) {
    SilentAudioBackend::preloadEffect(name, path);
    preloaded_.push_back(name);
}

unsigned RecordingAudioBackend::playEffect(const std::string& name, const std::string& path,
                                           bool loop) {
    unsigned id = SilentAudioBackend::playEffect(name, path, loop);
    starts_.push_back({Kind::Effect, name, loop, effectsVolume_, id});
    return id;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    SilentAudioBackend::stopEffect(id);
    // Noted even when the id is unknown or its effect was not looping, so this lists requests, not
    // sounds actually ended.
    stoppedEffects_.push_back(id);
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
}

std::vector<RecordingAudioBackend::Start> RecordingAudioBackend::musicStarts() const {
    std::vector<Start> result;
    for (const Start& start : starts_) {
        if (start.kind == Kind::Music) {
            result.push_back(start);
        }
    }
    return result;
}

std::vector<RecordingAudioBackend::Start> RecordingAudioBackend::effectStarts() const {
    std::vector<Start> result;
    for (const Start& start : starts_) {
        if (start.kind == Kind::Effect) {
            result.push_back(start);
        }
    }
    return result;
}

// Empties the lists only. The current track name, the volumes and the base's state remain, and ids
// go on counting: after effects 1 and 2, the next one is still 3.
void RecordingAudioBackend::clear() {
    starts_.clear();
    preloaded_.clear();
    stoppedEffects_.clear();
}

} // namespace platform
