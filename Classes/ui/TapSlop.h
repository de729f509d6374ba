#pragma once

#include <cmath>

#include "platform/core/Geometry.h"

// A touch that ends this close to where it began, on both axes, is a tap; farther, a drag. The
// battle map's taps, the build ring's long press and the automatic players' gestures all go by
// it, so that what one calls a tap the others do too.
namespace tap_slop {

inline constexpr float kPoints = 60.0f;

inline bool isTap(const platform::Point& from, const platform::Point& to) {
    return std::fabs(to.x - from.x) < kPoints && std::fabs(to.y - from.y) < kPoints;
}

} // namespace tap_slop
