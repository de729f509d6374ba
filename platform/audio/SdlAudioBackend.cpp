/*
 * Plays music and effects through SDL_mixer, with open() and the destructor bracketing the audio
 * subsystem and the device. One music track is held at a time, while effect chunks are cached by
 * path and owned here until unloaded. Two tables indexed by mixer channel record the effect id and
 * chunk last started there; stopEffect() and unloadEffect() search them to find what to halt. Each
 * start overwrites its channel's entries, and an effect ending by itself leaves them in place.
 */
#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cmath>

#include "platform/audio/SoundLibraryQuiet.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kChunkSize = 2048;
constexpr int kMixingChannels = 32;

// Scales 0 to 1 onto SDL_mixer's range, whose maximum is 128, so 0.5 becomes 64. Callers must pass
// a clamped value: a negative number makes the mixer's volume calls only report the volume.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

} // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open() {
    // SDL tries the sound servers in turn; the ones that are not there stay quiet, and a
    // machine without any gets the one line below on the error channel.
    quietSoundLibraries();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logError("AudioEngine: no audio (%s), playing silently", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        logError("AudioEngine: no audio device (%s), playing silently", Mix_GetError());
        // Undoes the earlier steps in reverse before giving up, so the subsystem is not left held
        // when the engine falls back to silence.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend);
    int channels = Mix_AllocateChannels(kMixingChannels);
    // Sized by the number of channels actually granted. An id of 0 and a null chunk mean that
    // nothing is recorded for the channel.
    backend->channelEffect_.assign(static_cast<std::size_t>(channels), 0);
    backend->channelChunk_.assign(static_cast<std::size_t>(channels), nullptr);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Playback is halted before anything is freed, because playing channels read their samples
    // straight from the chunks.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) {
        Mix_FreeMusic(music_);
    }
    for (auto& [path, chunk] : chunks_) {
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::playMusic(const std::string& name, const std::string& path, bool loop) {
    // Stopping first frees the old track, so a failed load leaves music_ null and silence instead
    // of the previous music.
    stopMusic();
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        log("AudioEngine: cannot play \"%s\" (%s)", name.c_str(), Mix_GetError());
        return;
    }
    // The count here is of plays, so 1 means once; Mix_PlayChannel() in playEffect() counts
    // repeats, so there 0 means once. -1 loops without end in both.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        log("AudioEngine: cannot play \"%s\" (%s)", name.c_str(), Mix_GetError());
    }
}

void SdlAudioBackend::stopMusic() {
    Mix_HaltMusic();
    if (music_) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
}

void SdlAudioBackend::pauseMusic() {
    Mix_PauseMusic();
}

void SdlAudioBackend::resumeMusic() {
    Mix_ResumeMusic();
}

bool SdlAudioBackend::isMusicPlaying() const {
    return music_ && Mix_PlayingMusic() != 0;
}

void SdlAudioBackend::setMusicVolume(float volume) {
    Mix_VolumeMusic(mixerVolume(volume));
}

Mix_Chunk* SdlAudioBackend::chunkFor(const std::string& name, const std::string& path) {
    if (auto found = chunks_.find(path); found != chunks_.end()) {
        return found->second;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        log("AudioEngine: cannot load \"%s\" (%s)", name.c_str(), Mix_GetError());
        return nullptr;
    }
    // Only successful loads are cached, so a file that fails is tried and logged again on each
    // request.
    chunks_[path] = chunk;
    return chunk;
}

void SdlAudioBackend::preloadEffect(const std::string& name, const std::string& path) {
    chunkFor(name, path);
}

void SdlAudioBackend::unloadEffect(const std::string& path) {
    auto found = chunks_.find(path);
    if (found == chunks_.end()) {
        return;
    }
    // One chunk may be playing on several channels, so the whole table is searched. Clearing the
    // entries also keeps them from pointing at the chunk freed below.
    for (std::size_t channel = 0; channel < channelChunk_.size(); ++channel) {
        if (channelChunk_[channel] == found->second) {
            Mix_HaltChannel(static_cast<int>(channel));
            channelChunk_[channel] = nullptr;
            channelEffect_[channel] = 0;
        }
    }
    Mix_FreeChunk(found->second);
    chunks_.erase(found);
}

unsigned SdlAudioBackend::playEffect(const std::string& name, const std::string& path, bool loop) {
    Mix_Chunk* chunk = chunkFor(name, path);
    if (!chunk) {
        return 0;
    }
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || static_cast<std::size_t>(channel) >= channelEffect_.size()) {
        // Every channel busy: the effect is dropped, as a crowded mixer would.
        return 0;
    }
    // The mixer picks the channel, so its volume can be set only after the start. effectsVolume_
    // is already in mixer units.
    Mix_Volume(channel, effectsVolume_);
    unsigned id = nextEffectId_++;
    // Overwriting retires the old id: if channel 3 held id 7 and now gets 12, stopEffect(7) finds
    // no match and the new sound plays on.
    channelEffect_[static_cast<std::size_t>(channel)] = id;
    channelChunk_[static_cast<std::size_t>(channel)] = chunk;
    return id;
}

void SdlAudioBackend::stopEffect(unsigned id) {
    for (std::size_t channel = 0; channel < channelEffect_.size(); ++channel) {
        if (channelEffect_[channel] == id) {
            Mix_HaltChannel(static_cast<int>(channel));
            channelEffect_[channel] = 0;
            channelChunk_[channel] = nullptr;
            return;
        }
    }
}

void SdlAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
    channelEffect_.assign(channelEffect_.size(), 0);
    channelChunk_.assign(channelChunk_.size(), nullptr);
}

void SdlAudioBackend::pauseAllEffects() {
    Mix_Pause(-1);
}

void SdlAudioBackend::resumeAllEffects() {
    Mix_Resume(-1);
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    // Stored for effects started later, then applied at once to all channels.
    effectsVolume_ = mixerVolume(volume);
    Mix_Volume(-1, effectsVolume_);
}

} // namespace platform
