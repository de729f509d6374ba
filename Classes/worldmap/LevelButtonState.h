#pragma once

// A level button's own state property. Nothing in the game sets or reads it; it stays at the
// value it is created with.
enum LevelButtonState : int {
    kLevelButtonStateNone = 0,
};
