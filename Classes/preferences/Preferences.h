#pragma once

// The player's settings that the settings screen changes and the whole game reads: the music
// and effects levels (0 to 100, applied to the audio engine at once) and reduced motion. Each
// change is stored in the settings store and flushed before the call returns.
class Preferences {
public:
    static constexpr int kLowestVolume = 0;
    static constexpr int kHighestVolume = 100;

    // 100 on a first run; a stored value outside 0 to 100 is brought inside.
    static int musicVolume();
    static int effectsVolume();
    // Clamped to 0 to 100, stored and applied to the audio engine.
    static void setMusicVolume(int volume);
    static void setEffectsVolume(int volume);

    // No screen shake, softer flashes. Off on a first run.
    static bool reducedMotion();
    static void setReducedMotion(bool reduced);

    // The stored levels onto the audio engine, at start-up.
    static void apply();
};
