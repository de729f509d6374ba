#pragma once

#include <memory>
#include <set>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace platform {

class RecordingAudioBackend;

// The game's one way to sound: background music (one track at a time) and effects. File names
// are resource names resolved through FileUtils; a file that does not exist logs one line (once
// per name) and plays nothing. Volumes run from 0 to 1, start at 1 and are kept here, so they
// survive a change of backend.
//
// The backend is chosen on first use: the silent backend when the shell's --mute is set
// (AppOptions::muted()), else SDL_mixer (the sound module, SoundModule) when an audio device
// opens, else the silent backend.
// Tests install a RecordingAudioBackend.
class AudioEngine {
public:
    static AudioEngine& shared();

    void setBackend(std::unique_ptr<AudioBackend> backend);
    void useSilentBackend();
    // Installs a fresh recording backend and answers it (owned by the engine).
    RecordingAudioBackend& useRecordingBackend();
    // Drops the backend (closing the audio device); the next call picks one again.
    void shutdown();
    // Whether the engine plays through a sound device it opened (not silently, not recorded).
    bool isDeviceOpen() const { return deviceOpen_; }

    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying();
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    // Answers the id of the started effect, 0 when nothing started.
    unsigned playEffect(const std::string& file, bool loop = false);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    // The player's levels (0 to 1, start at 1), under the volumes above: the backend plays at
    // volume × level, so a switch that sets a volume of 1 or 0 keeps the level chosen.
    void setMusicLevel(float level);
    float getMusicLevel() const { return musicLevel_; }
    void setEffectsLevel(float level);
    float getEffectsLevel() const { return effectsLevel_; }

private:
    AudioEngine() = default;
    AudioBackend& backend();
    // The full path, or empty (after the one log line) when the file does not exist.
    std::string existingPath(const std::string& file);

    std::unique_ptr<AudioBackend> backend_;
    bool deviceOpen_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    float musicLevel_ = 1.0f;
    float effectsLevel_ = 1.0f;
    void applyVolumes();
    std::set<std::string> reportedMissing_;
};

} // namespace platform
