#pragma once

#include "platform/core/Array.h"

class EnemyEntity;

// Turns one wave of a level ("id-count-level" group texts) into its new enemies, in group order
// and within a group in creation order, each scaled by its group's wave level. No state.
class EnemyFactory {
public:
    // The enemy defined by "data/modelData/EnemyData%d.plist"; null when it cannot be built.
    static EnemyEntity* enemyEntityFromId(int id);
    // A new autoreleased array of the wave's enemies; empty for a missing wave.
    static platform::Array* createEnemyForConfig(platform::Array* wave);
};
