#pragma once

#include "platform/core/Ref.h"
#include "platform/core/RefPtr.h"
#include "platform/core/String.h"

// The one gateway to sound. Keeps the player's two switches in the settings store so they
// survive a restart. Muting never stops or skips anything: a muted track or effect is still
// started, at volume 0.
//
// The operation names pair with the keys crosswise, as the main menu's buttons expect:
// the "Sound" operations are the background music ("soundVol", "kFirstSoundRunSoundSet"),
// the "Music" operations are the effects ("effectVol", "kFirstRunSoundSet").
class SoundBLL : public platform::Ref {
public:
    static SoundBLL* sharedSound();

    virtual platform::String* getcurrBackground() const { return currBackground_.get(); }
    virtual void setcurrBackground(platform::String* file) { currBackground_ = file; }

    // Starts a looping track, unless it is the one already playing.
    void playbackground(const char* file);
    void playEffect(const char* file);
    void preloadEffect(const char* file);

    // Background music switch.
    void setSoundMute(bool mute);
    bool isSoundMute();
    bool isSoundFirstRun();
    void setSoundAlreadRun();
    void saveSoundVol(float volume);

    // Sound effects switch.
    void setMusicMute(bool mute);
    bool isMusicMute();
    bool isFirstRun();
    void setAlreadRun();
    void saveEffectVol(float volume);

    // For tests: forget the singleton, as a restart of the game would.
    static void purgeSharedSound();

private:
    SoundBLL() = default;
    bool init();

    platform::RefPtr<platform::String> currBackground_;
};
