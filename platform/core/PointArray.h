#pragma once

#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"

namespace platform {

// A reference-counted list of points, such as the enemies' path.
class PointArray : public Ref {
public:
    static PointArray* create();

    std::size_t count() const { return points_.size(); }
    void addPoint(Point point) { points_.push_back(point); }
    void insertPoint(Point point, std::size_t index);
    // (0, 0) when the index is out of range.
    Point pointAtIndex(std::size_t index) const;
    void removeAllPoints() { points_.clear(); }
    const std::vector<Point>& points() const { return points_; }

private:
    PointArray() = default;
    std::vector<Point> points_;
};

} // namespace platform
