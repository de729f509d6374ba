#pragma once

#include "platform/action/ActionInstant.h"

// Mirrors an armature: armatures cannot flip like sprites, so this sets the target's horizontal
// scale to -1 (flipped) or 1. The vertical scale is never touched.
class KoArmFlipx : public platform::ActionInstant {
public:
    static KoArmFlipx* create(bool flipX);
    virtual bool initWithFlipX(bool flipX);

    void update(float time) override;
    KoArmFlipx* reverse() const override;

private:
    bool flipX_ = false;
};
