#pragma once

#include <cstdint>

#include "Classes/sim/BattleOutcome.h"

class AutoPlayer;
struct ReplayRecord;

// Plays one battle to its end with an automatic player, on the real battle code and the
// director's fixed 1/60 s step, as fast as the machine goes. The battle starts as the quick
// start starts it, from a clean wallet and progress in a scratch save folder (or the run's own);
// the player's moves reach the game only as touches through the dispatch (PlayerHands). The
// engine's log is kept off the output meanwhile (its broken preconditions are collected in the
// outcome). Whatever draws the director's frames draws these too: the caller chooses.
class BattleRunner {
public:
    struct Setup {
        int level = 1;
        int difficulty = 1;
        int speed = 1; // 2: the speed button is pressed at the start
        // A battle still going after this much game time is stopped: 30 minutes.
        std::uint64_t mostFrames = 30ull * 60 * 60;
        // Plays from the save folder the run was given (its wallet, progress and the battle
        // journal kept there) instead of a scratch one.
        bool ownSaveFolder = false;
        // A journal's battle (of this level and difficulty) to carry on instead of beginning
        // one; the automatic player takes it over where it was cut (`ownSaveFolder` too).
        const ReplayRecord* carryOn = nullptr;
    };

    static BattleOutcome play(const Setup& setup, AutoPlayer& player);
};
