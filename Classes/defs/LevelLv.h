#pragma once

// The difficulty of a battle as the level record, level progress and the information popup
// carry it. Any int converts into it, so numbers outside 1 to 3 read from files stay visible
// to the checks that reject them.
enum LevelLv : int {
    LevelLvEasy = 1,
    LevelLvNormal = 2,
    LevelLvHard = 3,
};
