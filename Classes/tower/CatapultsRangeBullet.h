#pragma once

#include <string>

#include "Classes/enemy/EntityBase.h"
#include "platform/action/ActionInterval.h"
#include "platform/armature/ArmatureAnimation.h"
#include "platform/core/Array.h"
#include "platform/core/Geometry.h"
#include "platform/core/RefPtr.h"

namespace platform {
class Armature;
struct BezierConfig;
} // namespace platform

// The catapult tower's bomb, run on the tower. It arcs from the muzzle onto the spot where
// its target stood when it was fired, then blasts the ground enemies around the landing spot
// with the tower's power of that moment: up to "AttTarget" + 1 of them, the first ones in the
// enemy list, within 150 points ("AttTarget" up to 3) or 300.
class CatapultsRangeBullet : public platform::ActionInterval {
public:
    static constexpr float kHangTime = 0.39f;
    static constexpr float kFlightTime = 0.5f;
    static constexpr float kArcEaseRate = 0.5f;
    static constexpr float kSmallRadius = 150;
    static constexpr float kLargeRadius = 300;
    static constexpr int kMostTargetsForSmallRadius = 3;

    static CatapultsRangeBullet* create(EntityBase* target, platform::Array* enemies,
                                        const platform::Point& start, float duration);
    // The arc from `start` onto `end`: higher for a farther target, between 400 and 800.
    static platform::BezierConfig arcTo(const platform::Point& start, const platform::Point& end);

    void startWithTarget(platform::Node* target) override;
    void stop() override;
    // The landing.
    void buttelEnd();
    void animationEvent(platform::Armature* armature, platform::MovementEventType type,
                        const std::string& movement);

    platform::Armature* getBomb() const { return bomb_.get(); }

private:
    CatapultsRangeBullet() = default;

    platform::RefPtr<platform::Array> enemies_;
    platform::RefPtr<EntityBase> enemy_;
    platform::RefPtr<platform::Armature> bomb_;
    platform::Point start_;
};
