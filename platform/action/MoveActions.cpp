/*
 * Moves a node by working out its position afresh from the start point and the time fraction, not
 * by adding small steps, so rounding does not build up. startWithTarget has to run before update
 * because it records start_, and it records it anew on each run. A position set by other code
 * during the run is overwritten by the next update.
 */
#include "platform/action/MoveActions.h"

#include "platform/scene/Node.h"

namespace platform {

MoveBy* MoveBy::create(float duration, const Point& delta) {
    auto* action = new MoveBy();
    action->initWithDuration(duration, delta);
    return autoreleased(action);
}

bool MoveBy::initWithDuration(float duration, const Point& delta) {
    delta_ = delta;
    return ActionInterval::initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start of the run, not at creation: an offset of 10 from x = 5 ends at 15, and a
    // second run ends at 25.
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (target_) {
        target_->setPosition(start_ + delta_ * t);
    }
}

MoveBy* MoveBy::reverse() const {
    return create(duration_, -delta_);
}

MoveTo* MoveTo::create(float duration, const Point& position) {
    auto* action = new MoveTo();
    action->initWithDuration(duration, position);
    return autoreleased(action);
}

bool MoveTo::initWithDuration(float duration, const Point& position) {
    end_ = position;
    return ActionInterval::initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (target_) {
        // The end point is set directly, so rounding cannot leave the node just beside it. A
        // fraction above 1 is also held at the end, whereas MoveBy would carry on past it.
        target_->setPosition(t >= 1 ? end_ : start_.lerp(end_, t));
    }
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* action = new BezierTo();
    action->initWithDuration(duration, config);
    return autoreleased(action);
}

bool BezierTo::initWithDuration(float duration, const BezierConfig& config) {
    config_ = config;
    return ActionInterval::initWithDuration(duration);
}

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

namespace {

// The four weights add up to 1. At t = 0.5 they are 0.125, 0.375, 0.375 and 0.125, so the values
// 0, 10, 20, 30 give 15. At t = 1, u is 0 and the result is p3, so the caller needs no special
// case for the end.
double cubicBezier(double p0, double p1, double p2, double p3, double t) {
    double u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

} // namespace

void BezierTo::update(float t) {
    if (!target_) {
        return;
    }
    double x = cubicBezier(start_.x, config_.controlPoint1.x, config_.controlPoint2.x,
                           config_.endPosition.x, t);
    double y = cubicBezier(start_.y, config_.controlPoint1.y, config_.controlPoint2.y,
                           config_.endPosition.y, t);
    target_->setPosition(static_cast<float>(x), static_cast<float>(y));
}

} // namespace platform
