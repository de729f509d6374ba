#pragma once

#include <vector>

#include "platform/core/RefPtr.h"

class EnemyEntity;
namespace platform {
class Array;
} // namespace platform

// The running wave's enemies of one battle, as the battle controller keeps them (in list order)
// and hands them to the towers and tools that strike more than one enemy. They read it when they
// strike, so they always meet the wave that is running then, without reaching for the battle.
class EnemyRoster {
public:
    EnemyRoster();

    // The list itself (an empty one before the first wave); the controller replaces it as waves
    // come.
    platform::Array* list() const { return list_.get(); }
    void setList(platform::Array* list);

    // The enemies in list order, up to the first entry that is not one, each retained, so that
    // a strike may kill them while the list changes under it.
    std::vector<platform::RefPtr<EnemyEntity>> enemies() const;

private:
    platform::RefPtr<platform::Array> list_;
};
