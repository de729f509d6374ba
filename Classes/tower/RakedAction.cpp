/*
 * Puts a picture on the node that runs the action and plays its frames once; the action holds the
 * picture in a RefPtr, and destroying the action takes it off again.
 */
#include "Classes/tower/RakedAction.h"

#include "Classes/ui/AnimationHelper.h"
#include "platform/action/Animate.h"
#include "platform/scene/Sprite.h"

RakedAction* RakedAction::create(const platform::Point& position, int zOrder, float duration) {
    auto* action = new RakedAction();
    action->initWithDuration(duration);
    action->position_ = position;
    action->zOrder_ = zOrder;
    return platform::autoreleased(action);
}

RakedAction::~RakedAction() {
    // The picture stays until the engine lets the finished action go.
    if (sprite_) {
        sprite_->removeFromParentAndCleanup(true);
    }
}

void RakedAction::startWithTarget(platform::Node* target) {
    ActionInterval::startWithTarget(target);
    if (!sprite_) {
        sprite_ = platform::Sprite::create("data/imgs/saoshe_1.png");
    }
    sprite_->setPosition(position_);
    // A new sprite has no parent yet, so this branch also attaches it on the first start; a
    // repeated start on the same node keeps it where it is.
    if (sprite_->getParent() != target) {
        sprite_->removeFromParentAndCleanup(true);
        target->addChild(sprite_.get());
    }
    target->reorderChild(sprite_.get(), zOrder_);
    sprite_->runAction(platform::Animate::create(
        AnimationHelper::animationWithFile("data/imgs/saoshe_", kFrames, kFrameDelay)));
}
