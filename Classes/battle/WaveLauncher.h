#pragma once

#include "platform/core/RefPtr.h"

class BattleStage;
class Invocation;
namespace platform {
class Array;
} // namespace platform

// Launches one battle's waves: the enemies of wave n are made from the level's wave list, set
// on the path from the start tile to the end tile and sent walking one after another, joining
// any enemies still on the map. It also tells how much of the wave launched last has entered
// and calls the next wave early when the player may.
class WaveLauncher {
public:
    explicit WaveLauncher(BattleStage& battle);

    // Wave n (1-based); nothing without a level, a map or a wave number.
    void launch(int n);
    // What the early call needs: how much of the wave launched last has entered (1 when none
    // was), whether the call is open, and the call itself (false when it was not).
    float enteredShare() const;
    bool canCallEarly() const;
    bool callNextWaveEarly();

private:
    // The callback an enemy of this battle holds for the report `code`.
    Invocation* report(int code);

    BattleStage& battle_;
    // The enemies of the wave launched last, to tell when all of them have entered.
    platform::RefPtr<platform::Array> enteringWave_;
};
