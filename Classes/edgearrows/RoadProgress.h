#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Geometry.h"

namespace platform {
class PointArray;
}

// How far along its road an enemy is: the length it has walked as a share of the whole road
// (0 at its start, 1 at its end). The road's lengths are measured once; an enemy's share then
// comes from the leg its walk is on, without a search along the road.
class RoadProgress {
public:
    // A copy of the road's points (none for a null road); a road of fewer than two points, or
    // of no length, answers 0 for everyone.
    explicit RoadProgress(const platform::PointArray* road);

    // The share for one walking towards road point `next` and standing at `at`: the road up
    // to the leg's start and the part of the leg up to `at`'s nearest point on it. On the way
    // to the first point (from beyond the road's start) it is 0; `next` past the end counts as
    // the last point.
    float share(std::size_t next, platform::Point at) const;

private:
    std::vector<platform::Point> points_;
    // The road's length up to each point.
    std::vector<float> walkedTo_;
};
