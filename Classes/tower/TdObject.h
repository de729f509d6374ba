#pragma once

#include <string>

#include "Classes/tower/MyEntity.h"

// The lightning tower (kind 4): four facings; it hits at once and shows a beam that follows
// its target for the beam's short life.
class TdObject : public MyEntity {
public:
    static TdObject* create();
    ~TdObject() override;
    bool init() override;
    int getMyType() const override;
    void attack(EnemyEntity* enemy) override;
    void upLevel() override;
    void animationEvent(platform::Armature* armature, platform::MovementEventType type,
                        const std::string& movement);

protected:
    TdObject() = default;
    template <class T, class... Args> friend T* platform::createWithInit(Args&&... args);
};
