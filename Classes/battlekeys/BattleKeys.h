#pragma once

#include <span>

#include "Classes/lang/UiText.h"
#include "platform/input/KeypadHandler.h"

// What the battle is asked through a key, and what the keys need to know of it: a narrow view
// of the battle screen that the battle's HUD gives. Each command does what a tap on the same
// button does (its click, its checks), so a key is never a way round the battle's rules.
class BattleKeyTarget {
public:
    enum class Ring { None, Build, Upgrade };

    virtual ~BattleKeyTarget() = default;
    // False while the guided tour plays the battle or once the battle has ended: keys do
    // nothing then.
    virtual bool playing() const = 0;
    virtual bool paused() const = 0;
    // A tool (the mortar's aim, the airstrike) holds the screen.
    virtual bool toolUp() const = 0;
    virtual Ring openRing() const = 0;

    // The start button, when it shows: the first wave, or the next one early. False when it
    // does not show (a wave is still entering, or none comes after it).
    virtual bool callWave() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void toggleSpeed() = 0;
    // A button of the open ring by its number: on the build ring the tower kind (1 to 4), on
    // the upgrade ring 1 upgrade, 2 sell, 3 the next targeting choice. False when it cannot be
    // pressed (an upgrade at the top level).
    virtual bool pressRingButton(int number) = 0;
};

// The battle's keys for desktop players: Space starts the waves or calls the next one early,
// P pauses and resumes, F switches the speed, 1-4 press the build ring's buttons while it is
// open, U and S upgrade and sell and T steps the targeting on an upgrade ring.
class BattleKeys {
public:
    // Upgrade-ring buttons, as `pressRingButton` numbers them.
    static constexpr int kUpgrade = 1;
    static constexpr int kSell = 2;
    static constexpr int kTarget = 3;

    // Carries out the key on the battle; answers whether it did anything. While paused only P
    // (resume) works; while a tool is up nothing does.
    static bool press(platform::KeypadKey key, BattleKeyTarget& battle);

    // The keys as the pause popup and the README list them: the keycap's own label and what it
    // does.
    struct Line {
        const char* keys;
        UiText does;
    };
    static std::span<const Line> legend();
};
