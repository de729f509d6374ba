#pragma once

#include "Classes/tower/MyEntityType.h"

// What tells the four tower kinds apart besides the way a shot travels: their armature, the
// names of their movements, how finely they turn, where their muzzle sits and what they sound
// like. Each kind holds one constant of it.
struct TowerLook {
    MyEntityType kind;
    const char* armatureFile;
    const char* armatureName;
    // The movement number in the names is the tower level plus this.
    int movementOffset;
    // Formats taking the movement number and the facing index.
    const char* idleMovement;
    const char* shotMovement;
    // Degrees per facing: 45 gives eight facings, 90 four.
    int facingStep;
    // The muzzle is this far above the tower's position.
    float muzzleHeight;
    // The shot's sound for levels 1 to 3; null when the kind makes none when it fires.
    const char* levelSounds[3];
};
