#pragma once

#include "platform/core/RefPtr.h"
#include "platform/scene/Sprite.h"

class EnemyEntity;

// An enemy's health bar: this sprite is the background, the foreground bar is a child whose
// horizontal scale shows the share of hit points left. It follows its parent enemy by itself
// every frame, standing centred 7 points above the creature.
class HealthBarCompoment : public platform::Sprite {
public:
    // Null when the picture cannot be loaded.
    static HealthBarCompoment* create(const char* picture);

    virtual platform::Sprite* getspriteHP() const;
    virtual void setspriteHP(platform::Sprite* foreground);

    // Shows the bar at scale 1; the bar must already be a child of its enemy.
    void reset();
    // The background and the foreground together.
    void setVisible(bool visible) override;
    void update(float dt) override;

    ~HealthBarCompoment() override;

protected:
    HealthBarCompoment() = default;

private:
    // The enemy this bar belongs to; reports the broken precondition when there is none.
    EnemyEntity* parentEnemy() const;

    platform::RefPtr<platform::Sprite> spriteHP_;
};
