#pragma once

// The difficulty given to each enemy; the same numbers as LevelLv, with 0 for an enemy whose
// difficulty was never set.
enum LevelRank : int {
    LevelRankNotSet = 0,
    LevelRankEasy = 1,
    LevelRankNormal = 2,
    LevelRankHard = 3,
};
