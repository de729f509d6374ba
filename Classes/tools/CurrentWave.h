#pragma once

#include <vector>

#include "platform/core/RefPtr.h"

class EnemyEntity;

// The enemies the battle tools strike: the running wave's list of the battle the router holds,
// in list order, up to the first entry that is not an enemy. Each is retained, so a tool may
// kill them while the list changes under it.
class CurrentWave {
public:
    // Empty when no battle is held or it has no list.
    static std::vector<platform::RefPtr<EnemyEntity>> enemies();
};
