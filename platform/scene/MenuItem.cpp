/*
 * Holds a menu item's callback and state and answers whether a point lies on it. The menu asks
 * containsPoint while following a finger, and calls activate on release.
 */
#include "platform/scene/MenuItem.h"

#include "platform/core/RefPtr.h"
#include "platform/scene/NodeCreation.h"

namespace platform {

MenuItem* MenuItem::create() {
    return createWithInit<MenuItem>();
}

MenuItem* MenuItem::create(const MenuCallback& callback) {
    return autoreleasedIfInitialised(
        new MenuItem(), [&](MenuItem& item) { return item.initWithCallback(callback); });
}

bool MenuItem::init() {
    return initWithCallback(MenuCallback());
}

bool MenuItem::initWithCallback(const MenuCallback& callback) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Point(0.5f, 0.5f));
    callback_ = callback;
    selected_ = false;
    enabled_ = true;
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) {
        return;
    }
    // The callback may remove the item (or replace its own callback) before it returns.
    RefPtr<MenuItem> keepAlive(this);
    // Runs a copy, because replacing callback_ during the call would destroy the function being
    // executed.
    MenuCallback callback = callback_;
    callback(this);
}

bool MenuItem::containsPoint(const Point& pointInParent) const {
    // The inverse transform brings the point into the item's own space, where the area starts at
    // (0, 0). An unscaled, unrotated 100 by 40 item centred at (200, 100) maps (160, 90) to (10,
    // 10), which is inside.
    Point local = nodeToParentTransform().inverted().apply(pointInParent);
    return Rect(Point(), getContentSize()).containsPoint(local);
}

} // namespace platform
