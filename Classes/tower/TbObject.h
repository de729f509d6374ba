#pragma once

#include <string>

#include "Classes/tower/MyEntity.h"

// The machine-gun tower (kind 2): eight facings; it hits at once and leaves a strafe picture
// on the ground for three seconds.
class TbObject : public MyEntity {
public:
    static TbObject* create();
    ~TbObject() override;
    bool init() override;
    int getMyType() const override;
    void attack(EnemyEntity* enemy) override;
    void upLevel() override;
    void animationEvent(platform::Armature* armature, platform::MovementEventType type,
                        const std::string& movement);

protected:
    TbObject() = default;
    template <class T, class... Args> friend T* platform::createWithInit(Args&&... args);
};
