#pragma once

#include <string>
#include <vector>

#include "Classes/battlestats/BattleStats.h"

// How one simulated battle went.
struct BattleOutcome {
    enum class Result { Won, Lost, Stopped };

    int level = 0;
    int difficulty = 0;
    std::string player;
    int speed = 1;
    Result result = Result::Stopped;
    int lives = 0;       // lives left
    int stars = 0;       // won: 1 to 3
    int waveReached = 0; // the wave running at the end
    int waves = 0;       // the level's waves
    int leaked = 0;      // enemies that reached the end of the road
    int earlyBonus = 0;  // battle money the early wave calls paid
    int goldBars = 0;    // gold bars the dying enemies dropped into the wallet
    double gameSeconds = 0;
    double wallSeconds = 0;
    // The longest single frame in wall time, after the first (which puts the battle on stage).
    double heaviestFrameSeconds = 0;
    // What each tower did and what got through, wave by wave.
    BattleStats stats;
    // The broken preconditions the game reported during the battle, each once.
    std::vector<std::string> assertions;

    // Game seconds per wall second (0 when no wall time was measured).
    double speedUp() const { return wallSeconds > 0 ? gameSeconds / wallSeconds : 0; }
    static const char* resultName(Result result);
    static const char* difficultyName(int difficulty);
};
