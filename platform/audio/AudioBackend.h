#pragma once

#include <string>

namespace platform {

// What actually makes (or pretends to make) sound. The front end, AudioEngine, resolves file
// names, refuses missing files and keeps the volumes; a backend is only asked to play files that
// exist. `name` is the caller's file name, `path` the full path it resolved to.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void playMusic(const std::string& name, const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // True from a start until the track ends or is stopped; a paused track still counts.
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual void preloadEffect(const std::string& name, const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    // Answers an id for stopEffect; 0 when nothing could be started.
    virtual unsigned playEffect(const std::string& name, const std::string& path, bool loop) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

} // namespace platform
