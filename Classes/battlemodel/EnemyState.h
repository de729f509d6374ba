#pragma once

#include "Classes/battlemodel/EnemyWalk.h"

// One enemy's game state. Its node shows it (the creature, its health bar and shadow) and walks
// the walk's position; it changes this state only through the model that holds it.
struct EnemyState {
    int id = 0; // the model's name for it, never reused within one battle
    float maxHp = 0;
    float hp = 0;
    bool walking = false; // its start delay is over: it is on the road
    bool alive = true;    // it has not begun to die, so towers and tools may still take it
    EnemyWalk walk;       // its progress along the road and where it stands
};
