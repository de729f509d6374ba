#pragma once

#include "Classes/targeting/TargetChoice.h"
#include "platform/core/Geometry.h"

class EnemyEntity;

// What the enemy scan asks of a tower: whom it shoots first, where it stands, and whether it
// accepts an enemy now (ready, in range, able to hit it if it flies). A tower is one; the scan
// needs nothing else of it.
class Shooter {
public:
    virtual TargetChoice getTargetChoice() const = 0;
    virtual const platform::Point& getPosition() const = 0;
    virtual bool isAttack(EnemyEntity* enemy) = 0;

protected:
    ~Shooter() = default;
};
