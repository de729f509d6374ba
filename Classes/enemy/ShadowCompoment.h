#pragma once

#include "platform/scene/Sprite.h"

class EnemyEntity;

// The shadow under an enemy's feet. It follows its parent enemy by itself every frame: shown
// once the enemy has started walking and while its creature is visible, optionally as wide as
// the creature.
class ShadowCompoment : public platform::Sprite {
public:
    // Null when the picture cannot be loaded.
    static ShadowCompoment* create(const char* picture);

    // Whether the shadow's width follows the enemy's width.
    virtual bool getshadowChange() const;
    virtual void setshadowChange(bool follow);

    // Shows the shadow at scale 1; the shadow must already be a child of its enemy.
    void reset();
    void update(float dt) override;

    ~ShadowCompoment() override;

protected:
    ShadowCompoment() = default;

private:
    EnemyEntity* parentEnemy() const;

    bool shadowChange_ = false;
    float pictureWidth_ = 0;
};
