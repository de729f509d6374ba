#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/RefPtr.h"

class EnemyEntity;
class Shooter;

// The enemy scan of the battle's per-frame step: among the running wave's enemies that are
// alive, have begun to walk and that the tower accepts (ready, able to hit flyers if they fly,
// in range), the one its targeting choice picks. The first choice stops at the first such
// enemy, as the battle always did; the others weigh every enemy once.
class TargetScan {
public:
    using Wave = std::vector<platform::RefPtr<platform::Ref>>;

    // Null when no enemy qualifies. An element that is not an enemy ends the walk (and is
    // reported, "enemys not NULL").
    static EnemyEntity* choose(Shooter* tower, const Wave& wave);
};
