#pragma once

#include <string>

#include "Classes/tower/MyEntity.h"

// The catapult tower (kind 3): four facings; it lobs a bomb onto the spot where its target
// stood, which damages the ground enemies around it on landing.
class TcObject : public MyEntity {
public:
    static TcObject* create();
    ~TcObject() override;
    bool init() override;
    int getMyType() const override;
    void attack(EnemyEntity* enemy) override;
    void upLevel() override;
    void animationEvent(platform::Armature* armature, platform::MovementEventType type,
                        const std::string& movement);

protected:
    TcObject() = default;
    template <class T, class... Args> friend T* platform::createWithInit(Args&&... args);
};
