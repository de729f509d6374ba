#pragma once

#include "Classes/enemy/EnemyEntity.h"
#include "platform/action/ActionInterval.h"
#include "platform/core/Geometry.h"
#include "platform/core/RefPtr.h"

namespace platform {
class Sprite;
}

// The lightning tower's beam, run on the tower: a flickering beam from the muzzle that
// reaches exactly to its target's centre and follows it, and a flash on the target, in the
// pictures of the tower's level. It deals no damage.
class LightAction : public platform::ActionInterval {
public:
    static constexpr int kBeamFrames = 3;
    static constexpr int kHitFrames = 5;
    static constexpr float kFrameDelay = 0.13f;

    static LightAction* create(EnemyEntity* target, const platform::Point& start, int zOrder,
                               float duration);
    void startWithTarget(platform::Node* target) override;
    void update(float t) override;
    void stop() override;

    platform::Sprite* getBeam() const { return beam_.get(); }
    platform::Sprite* getHit() const { return hit_.get(); }

private:
    LightAction() = default;
    void follow();

    platform::RefPtr<platform::Sprite> beam_;
    platform::RefPtr<platform::Sprite> hit_;
    platform::RefPtr<EnemyEntity> enemy_;
    platform::Point start_;
    int zOrder_ = 0;
};
