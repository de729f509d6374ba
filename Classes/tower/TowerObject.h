#pragma once

#include <string>

#include "Classes/tower/MyEntity.h"

// The arrow tower (kind 1): eight facings; its arrow flies at 750 points a second, half a
// second after the shot starts, and hits with the tower's power at the moment it lands.
class TowerObject : public MyEntity {
public:
    static TowerObject* create();
    ~TowerObject() override;
    bool init() override;
    int getMyType() const override;
    void attack(EnemyEntity* enemy) override;
    void upLevel() override;
    void animationEvent(platform::Armature* armature, platform::MovementEventType type,
                        const std::string& movement);
    // The arrow's hit, unless the enemy died meanwhile.
    void arrowAttack(platform::Ref* enemy);

protected:
    TowerObject() = default;
    template <class T, class... Args> friend T* platform::createWithInit(Args&&... args);
};
