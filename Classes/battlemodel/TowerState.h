#pragma once

#include "Classes/battlemodel/TargetChoice.h"

// The building tile a tower stands on, in map points.
struct TowerTile {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    friend bool operator==(const TowerTile&, const TowerTile&) = default;
};

// One tower's game state. Its node shows it (the seat, the body, the countdown) and changes it
// only through the model that holds it.
struct TowerState {
    int id = 0; // the model's name for it, never reused within one battle
    int kind = 0;
    int level = 1;
    TowerTile tile;
    TargetChoice targeting = TargetChoice::First;
    bool busy = true;       // its build countdown or upgrade effect is running
    bool reloading = false; // it has shot, and waits before the next
};
