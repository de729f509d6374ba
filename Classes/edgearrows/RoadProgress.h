#pragma once

#include "platform/core/Geometry.h"

namespace platform {
class PointArray;
}

// How far along its road a point is: the length of the road up to the nearest point of it,
// as a share of the whole road (0 at its start, 1 at its end). 0 for a road of fewer than two
// points.
class RoadProgress {
public:
    static float of(const platform::Point& at, const platform::PointArray* road);
};
