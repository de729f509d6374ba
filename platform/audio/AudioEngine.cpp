/*
 * Routes the game's sound requests to one replaceable backend, picked the first time a call goes
 * through backend(). Requests to play or preload first resolve their file name with FileUtils, and
 * go no further than the engine when nothing is found. Volumes and levels are held here and sent
 * to the backend as products after a change of either or a change of backend. Setting them, or
 * pausing and resuming music, works without a backend and does not cause one to be picked.
 */
#include "platform/audio/AudioEngine.h"

#include <algorithm>

#include "platform/app/AppOptions.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/audio/SoundModule.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

float clampVolume(float volume) {
    // The test is negated because every comparison with NaN is false; written as volume < 0, it
    // would let NaN through to std::min.
    if (!(volume >= 0.0f)) { // NaN counts as silence
        return 0.0f;
    }
    return std::min(volume, 1.0f);
}

} // namespace

AudioEngine& AudioEngine::shared() {
    // Never destroyed: closing the audio device at exit could run after the shell's SDL_Quit.
    static AudioEngine* instance = new AudioEngine;
    return *instance;
}

// Destroys the previous backend, so a reference from an earlier useRecordingBackend() dangles
// afterwards. Passing null leaves the engine without a backend, and the next backend() call picks
// one.
void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
    deviceOpen_ = false;
    applyVolumes();
}

// A volume of 0.5 at level 0.4 plays at 0.2. Both factors are clamped to 0 to 1, so the product
// stays in that range. Without a backend nothing is lost, since setBackend() calls this again.
void AudioEngine::applyVolumes() {
    if (backend_) {
        backend_->setMusicVolume(musicVolume_ * musicLevel_);
        backend_->setEffectsVolume(effectsVolume_ * effectsLevel_);
    }
}

void AudioEngine::setMusicLevel(float level) {
    musicLevel_ = clampVolume(level);
    applyVolumes();
}

void AudioEngine::setEffectsLevel(float level) {
    effectsLevel_ = clampVolume(level);
    applyVolumes();
}

void AudioEngine::useSilentBackend() {
    setBackend(std::make_unique<SilentAudioBackend>());
}

RecordingAudioBackend& AudioEngine::useRecordingBackend() {
    auto recording = std::make_unique<RecordingAudioBackend>();
    // Taken before the move, which empties the unique_ptr but leaves the object where it is.
    RecordingAudioBackend& result = *recording;
    setBackend(std::move(recording));
    return result;
}

void AudioEngine::shutdown() {
    backend_.reset();
    deviceOpen_ = false;
}

AudioBackend& AudioEngine::backend() {
    if (!backend_) {
        if (AppOptions::muted()) {
            useSilentBackend();
            return *backend_;
        }
        std::unique_ptr<AudioBackend> device = SoundModule::openDevice();
        if (device) {
            setBackend(std::move(device));
            // Must follow setBackend(), which clears the flag for whatever it installs.
            deviceOpen_ = true;
        } else {
            useSilentBackend();
        }
    }
    return *backend_;
}

std::string AudioEngine::existingPath(const std::string& file) {
    FileUtils& files = FileUtils::shared();
    if (!file.empty() && files.isFileExist(file)) {
        return files.fullPathForFilename(file);
    }
    // insert() reports true only for a name not seen before, so a sound requested on every frame
    // logs once. The set outlives shutdown() and changes of backend.
    if (reportedMissing_.insert(file).second) {
        log("AudioEngine: sound file \"%s\" not found", file.c_str());
    }
    return {};
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    std::string path = existingPath(file);
    if (path.empty()) {
        // The caller asked for a change of track: the old one must not go on in its place.
        backend().stopMusic();
        return;
    }
    backend().playMusic(file, path, loop);
}

void AudioEngine::stopBackgroundMusic() {
    backend().stopMusic();
}

// Pausing or resuming before anything has played opens no device: there is nothing to pause.
void AudioEngine::pauseBackgroundMusic() {
    if (backend_) {
        backend_->pauseMusic();
    }
}

void AudioEngine::resumeBackgroundMusic() {
    if (backend_) {
        backend_->resumeMusic();
    }
}

bool AudioEngine::isBackgroundMusicPlaying() {
    return backend().isMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    applyVolumes();
}

void AudioEngine::preloadEffect(const std::string& file) {
    std::string path = existingPath(file);
    if (!path.empty()) {
        backend().preloadEffect(file, path);
    }
}

void AudioEngine::unloadEffect(const std::string& file) {
    // Looks the file up directly instead of through existingPath(), so unloading an absent file
    // logs nothing.
    FileUtils& files = FileUtils::shared();
    if (files.isFileExist(file)) {
        backend().unloadEffect(files.fullPathForFilename(file));
    }
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop) {
    std::string path = existingPath(file);
    if (path.empty()) {
        return 0;
    }
    return backend().playEffect(file, path, loop);
}

void AudioEngine::stopEffect(unsigned id) {
    // 0 is what playEffect() answers when nothing started, so callers can pass its result back
    // unchecked.
    if (id != 0) {
        backend().stopEffect(id);
    }
}

void AudioEngine::stopAllEffects() {
    backend().stopAllEffects();
}

void AudioEngine::pauseAllEffects() {
    backend().pauseAllEffects();
}

void AudioEngine::resumeAllEffects() {
    backend().resumeAllEffects();
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    applyVolumes();
}

} // namespace platform
