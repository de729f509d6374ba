/*
 * Implements an instant action that mirrors its target by overwriting the horizontal scale.
 */
#include "Classes/ui/KoArmFlipx.h"

#include "platform/scene/Node.h"

KoArmFlipx* KoArmFlipx::create(bool flipX) {
    auto* action = new KoArmFlipx();
    if (action->initWithFlipX(flipX)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

bool KoArmFlipx::initWithFlipX(bool flipX) {
    flipX_ = flipX;
    return true;
}

// The earlier scale is lost, not negated: a target at 0.5 ends at -1 or 1.
void KoArmFlipx::update(float /*time*/) {
    if (platform::Node* target = getTarget()) {
        target->setScaleX(flipX_ ? -1.0f : 1.0f);
    }
}

KoArmFlipx* KoArmFlipx::reverse() const {
    return create(!flipX_);
}
