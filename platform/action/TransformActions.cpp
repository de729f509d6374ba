/*
 * Changes a node's scale or rotation over time. Each action stores its goal when created, reads
 * its starting value from the node in startWithTarget and then sets the node in update from the
 * progress t, so startWithTarget has to run before update. ScaleBy reuses ScaleTo's interpolation
 * by working out the end scale at the start, while the two rotation actions interpolate from a
 * start angle and a turn.
 */
#include "platform/action/TransformActions.h"

#include <cmath>

#include "platform/scene/Node.h"

namespace platform {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    action->initWithDuration(duration, scaleX, scaleY);
    return autoreleased(action);
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return ActionInterval::initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_) {
        // The last step sets the goal itself, because start + (end - start) can miss it by a
        // rounding error.
        target_->setScaleX(t >= 1 ? endX_ : startX_ + (endX_ - startX_) * t);
        target_->setScaleY(t >= 1 ? endY_ : startY_ + (endY_ - startY_) * t);
    }
}

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* action = new ScaleBy();
    action->initWithDuration(duration, factorX, factorY);
    return autoreleased(action);
}

bool ScaleBy::initWithDuration(float duration, float factorX, float factorY) {
    factorX_ = factorX;
    factorY_ = factorY;
    return ScaleTo::initWithDuration(duration, factorX, factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Until now the end held the bare factor. It can be replaced only after the base class has
    // read the start scale: a start of 2 with a factor of 1.5 ends at 3.
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

ScaleBy* ScaleBy::reverse() const {
    return create(duration_, 1 / factorX_, 1 / factorY_);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new RotateTo();
    action->initWithDuration(duration, degrees);
    return autoreleased(action);
}

bool RotateTo::initWithDuration(float duration, float degrees) {
    end_ = degrees;
    return ActionInterval::initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The start is read modulo 360 (keeping its sign), then the turn is folded into
    // [-180, 180] so the target never goes the long way round.
    start_ = std::fmod(target->getRotation(), 360.0f);
    // From 350 to 10 the difference is -340, which folds to 20: update passes from 350 towards
    // 370, and its last step sets 10.
    turn_ = std::fmod(end_ - start_, 360.0f);
    if (turn_ > 180) {
        turn_ -= 360;
    }
    if (turn_ < -180) {
        turn_ += 360;
    }
}

void RotateTo::update(float t) {
    if (target_) {
        target_->setRotation(t >= 1 ? end_ : start_ + turn_ * t);
    }
}

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* action = new RotateBy();
    action->initWithDuration(duration, degrees);
    return autoreleased(action);
}

bool RotateBy::initWithDuration(float duration, float degrees) {
    turn_ = degrees;
    return ActionInterval::initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) {
        // The turn is not folded, so 720 degrees makes two full turns.
        target_->setRotation(start_ + turn_ * t);
    }
}

RotateBy* RotateBy::reverse() const {
    return create(duration_, -turn_);
}

} // namespace platform
