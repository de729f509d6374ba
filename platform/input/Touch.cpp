/*
 * Creates autoreleased touches whose three locations start equal, so the first delta is zero.
 */
#include "platform/input/Touch.h"

namespace platform {

Touch* Touch::create(int id, const Point& location) {
    auto* touch = new Touch();
    touch->init(id, location);
    touch->autorelease();
    return touch;
}

void Touch::init(int id, const Point& location) {
    id_ = id;
    startLocation_ = location;
    previousLocation_ = location;
    location_ = location;
}

void Touch::moveTo(const Point& location) {
    // Must come before the next assignment, or each delta would be zero.
    previousLocation_ = location_;
    location_ = location;
}

} // namespace platform
