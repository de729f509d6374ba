/*
 * Keeps points in a plain vector and tolerates indexes past its end instead of failing on them.
 */
#include "platform/core/PointArray.h"

#include <algorithm>

namespace platform {

PointArray* PointArray::create() {
    auto* array = new PointArray();
    array->autorelease();
    return array;
}

void PointArray::insertPoint(Point point, std::size_t index) {
    // With 3 points, index 9 becomes 3, so the point is appended.
    index = std::min(index, points_.size());
    points_.insert(points_.begin() + static_cast<std::ptrdiff_t>(index), point);
}

Point PointArray::pointAtIndex(std::size_t index) const {
    return index < points_.size() ? points_[index] : Point{};
}

} // namespace platform
