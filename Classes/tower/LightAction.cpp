/*
 * Shows a beam and a hit flash for as long as the action runs on a tower. startWithTarget makes
 * both sprites as children of that tower, update has follow place them anew at each step, and stop
 * takes them away. The progress handed to update is ignored, so the duration decides how long the
 * beam lasts and not how it looks.
 */
#include "Classes/tower/LightAction.h"

#include "Classes/map/KoGeometry.h"
#include "Classes/tower/MyEntity.h"
#include "Classes/ui/AnimationHelper.h"
#include "platform/action/Actions.h"
#include "platform/core/String.h"
#include "platform/scene/Sprite.h"

using platform::Point;

namespace {

// A sprite of the animation's first picture, playing the animation for ever.
platform::Sprite* flickering(const char* prefixFormat, const char* firstFormat, int level,
                             int frames) {
    platform::Sprite* sprite = platform::Sprite::create(
        platform::String::createWithFormat(firstFormat, level)->getString());
    const platform::String* prefix = platform::String::createWithFormat(prefixFormat, level);
    sprite->runAction(platform::RepeatForever::create(
        platform::Animate::create(AnimationHelper::animationWithFile(prefix->getCString(), frames,
                                                                     LightAction::kFrameDelay))));
    return sprite;
}

// Takes the member by reference so that it ends up null: a second stop then finds nothing to
// remove, and follow returns early.
void removeSprite(platform::RefPtr<platform::Sprite>& sprite) {
    if (sprite) {
        sprite->stopAllActions();
        sprite->removeFromParentAndCleanup(true);
        sprite = nullptr;
    }
}

} // namespace

LightAction* LightAction::create(EnemyEntity* target, const Point& start, int zOrder,
                                 float duration) {
    auto* action = new LightAction();
    action->initWithDuration(duration);
    action->enemy_ = target;
    action->start_ = start;
    action->zOrder_ = zOrder;
    return platform::autoreleased(action);
}

void LightAction::startWithTarget(platform::Node* target) {
    ActionInterval::startWithTarget(target);
    auto* tower = dynamic_cast<MyEntity*>(target);
    int level = tower ? tower->getCurrLevel() : 1;

    beam_ = flickering("data/imgs/LightSpr%d_", "data/imgs/LightSpr%d_1.png", level, kBeamFrames);
    // The middle of the right edge is the pivot, so that end stays on the muzzle while rotation
    // and scaling move the other end.
    beam_->setAnchorPoint(Point(1, 0.5f));
    target->addChild(beam_.get(), zOrder_);
    hit_ = flickering("data/imgs/LightHit%d-", "data/imgs/LightHit%d-1.png", level, kHitFrames);
    target->addChild(hit_.get());
    // Placed at once, so that a beam started while the battle is paused (no steps) already
    // points at its target.
    follow();
}

void LightAction::update(float /*t*/) {
    follow();
}

void LightAction::follow() {
    if (!beam_ || !hit_ || !enemy_) {
        return;
    }
    Point aim = enemy_->EntityCenter();
    hit_->setPosition(aim);
    beam_->setPosition(start_);
    if (aim == start_) {
        beam_->setScaleX(0); // no direction and no length
        return;
    }
    beam_->setRotation(360 - KoAngleDegree(start_, aim));
    float width = beam_->getContentSize().width;
    // The scale is relative to the unscaled picture, so a picture without width has none that
    // could reach the target.
    if (width > 0) {
        beam_->setScaleX(KoDistanceRate(start_, aim, width));
    }
}

void LightAction::stop() {
    removeSprite(beam_);
    removeSprite(hit_);
    ActionInterval::stop();
}
