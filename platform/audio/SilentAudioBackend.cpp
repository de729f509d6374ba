/*
 * Imitates playback with two music flags and a set of looping effect ids, without producing sound.
 * A start, stop, pause or resume only updates that state, while volumes and preloading have no
 * effect.
 */
#include "platform/audio/SilentAudioBackend.h"

namespace platform {

void SilentAudioBackend::playMusic(const std::string&, const std::string&, bool loop) {
    musicPlaying_ = loop;
    musicPaused_ = false;
}

void SilentAudioBackend::stopMusic() {
    musicPlaying_ = false;
    musicPaused_ = false;
}

void SilentAudioBackend::pauseMusic() {
    // Pausing takes hold only while a track counts as playing, and leaves musicPlaying_ alone.
    musicPaused_ = musicPlaying_;
}

void SilentAudioBackend::resumeMusic() {
    musicPaused_ = false;
}

void SilentAudioBackend::setMusicVolume(float) {}

void SilentAudioBackend::preloadEffect(const std::string&, const std::string&) {}

void SilentAudioBackend::unloadEffect(const std::string&) {}

unsigned SilentAudioBackend::playEffect(const std::string&, const std::string&, bool loop) {
    // Every start uses up an id, though only looping ones are stored: one single play and then one
    // loop give ids 1 and 2, with just 2 in the set.
    unsigned id = nextEffectId_++;
    if (loop) {
        loopingEffects_.insert(id);
    }
    return id;
}

void SilentAudioBackend::stopEffect(unsigned id) {
    loopingEffects_.erase(id);
}

void SilentAudioBackend::stopAllEffects() {
    loopingEffects_.clear();
}

void SilentAudioBackend::pauseAllEffects() {}

void SilentAudioBackend::resumeAllEffects() {}

void SilentAudioBackend::setEffectsVolume(float) {}

} // namespace platform
