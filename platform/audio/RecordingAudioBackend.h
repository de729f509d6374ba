#pragma once

#include <string>
#include <vector>

#include "platform/audio/SilentAudioBackend.h"

namespace platform {

// A silent backend that writes down what it was asked to start, for tests: each start with its
// file name (as the caller gave it), loop flag and the volume in force at that moment.
class RecordingAudioBackend : public SilentAudioBackend {
public:
    enum class Kind { Music, Effect };
    struct Start {
        Kind kind;
        std::string file;
        bool loop;
        float volume;
        unsigned effectId; // 0 for music
    };

    void playMusic(const std::string& name, const std::string& path, bool loop) override;
    void setMusicVolume(float volume) override;
    void preloadEffect(const std::string& name, const std::string& path) override;
    unsigned playEffect(const std::string& name, const std::string& path, bool loop) override;
    void stopEffect(unsigned id) override;
    void setEffectsVolume(float volume) override;

    const std::vector<Start>& starts() const { return starts_; }
    std::vector<Start> musicStarts() const;
    std::vector<Start> effectStarts() const;
    const std::vector<std::string>& preloaded() const { return preloaded_; }
    const std::vector<unsigned>& stoppedEffects() const { return stoppedEffects_; }
    // The file of the track last started, empty before any.
    const std::string& currentMusic() const { return currentMusic_; }
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }
    void clear();

private:
    std::vector<Start> starts_;
    std::vector<std::string> preloaded_;
    std::vector<unsigned> stoppedEffects_;
    std::string currentMusic_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

} // namespace platform
