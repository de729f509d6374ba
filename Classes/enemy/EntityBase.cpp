/*
 * Routes a unit's position, visibility and bounds to its display node. Without a display node the
 * setters for these do nothing, and the getters answer hidden, the origin or a default rectangle.
 * The collision and pause flags are only stored here, and init and reset turn collision on.
 */
#include "Classes/enemy/EntityBase.h"

using platform::Point;

namespace {
// A lasting object, because getPosition returns a reference that must outlive the call.
const Point kOrigin;
}

bool EntityBase::init() {
    if (!Node::init()) {
        return false;
    }
    isCollision_ = true;
    pause_ = false;
    return true;
}

bool EntityBase::getIsCollision() const {
    return isCollision_;
}

void EntityBase::setIsCollision(bool isCollision) {
    isCollision_ = isCollision;
}

bool EntityBase::getIsVisiable() const {
    return displayNode_ && displayNode_->isVisible();
}

void EntityBase::setIsVisiable(bool visible) {
    if (displayNode_) {
        displayNode_->setVisible(visible);
    }
}

void EntityBase::reset() {
    setIsVisiable(true);
    setIsCollision(true);
}

void EntityBase::setPosition(const Point& position) {
    if (displayNode_) {
        displayNode_->setPosition(position);
    }
}

void EntityBase::collision(EntityBase* /*other*/) {}

void EntityBase::moveTo(platform::Array* /*path*/) {}

void EntityBase::moveComplete() {}

platform::Rect EntityBase::getCollisionRect() const {
    return displayNode_ ? displayNode_->boundingBox() : platform::Rect();
}

void EntityBase::setPause(bool pause) {
    pause_ = pause;
}

bool EntityBase::getPause() const {
    return pause_;
}

Point EntityBase::EntityCenter() const {
    float height = displayNode_ ? displayNode_->getContentSize().height : 0.0f;
    // getPosition is virtual, so a subclass that keeps its position elsewhere is measured from
    // there.
    return getPosition() + Point(0, 0.45f * height);
}

const Point& EntityBase::getPosition() const {
    return displayNode_ ? displayNode_->getPosition() : kOrigin;
}
