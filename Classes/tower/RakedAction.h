#pragma once

#include "platform/action/ActionInterval.h"
#include "platform/core/Geometry.h"
#include "platform/core/RefPtr.h"

namespace platform {
class Sprite;
}

// The strafe picture of the machine-gun tower, run on the map: it plays once where the target
// stood and stays on the ground for as long as the action lasts.
class RakedAction : public platform::ActionInterval {
public:
    static constexpr int kFrames = 7;
    static constexpr float kFrameDelay = 0.2f;

    static RakedAction* create(const platform::Point& position, int zOrder, float duration);
    ~RakedAction() override;
    void startWithTarget(platform::Node* target) override;

    platform::Sprite* getSprite() const { return sprite_.get(); }

private:
    RakedAction() = default;

    platform::RefPtr<platform::Sprite> sprite_;
    platform::Point position_;
    int zOrder_ = 0;
};
