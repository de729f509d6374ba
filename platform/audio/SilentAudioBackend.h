#pragma once

#include <set>

#include "platform/audio/AudioBackend.h"

namespace platform {

// Plays nothing but keeps the state a caller can ask about, so the game behaves the same with
// no audio device or with --mute: music counts as playing until stopped (a looping track never
// ends; a track played once is taken to end at once), effects get real ids.
class SilentAudioBackend : public AudioBackend {
public:
    void playMusic(const std::string& name, const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return musicPlaying_; }
    void setMusicVolume(float volume) override;

    void preloadEffect(const std::string& name, const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& name, const std::string& path, bool loop) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;

    bool isMusicPaused() const { return musicPaused_; }
    // Looping effects started and not stopped (an effect played once is over at once).
    const std::set<unsigned>& loopingEffects() const { return loopingEffects_; }

private:
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    unsigned nextEffectId_ = 1;
    std::set<unsigned> loopingEffects_;
};

} // namespace platform
