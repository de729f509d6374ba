#pragma once

#include "platform/core/Geometry.h"

// Directions, distances and flight times between map points, in the exact arithmetic the
// battle's rules were balanced with (single precision, with the marked steps in double).

// Direction from b to a in radians, anticlockwise from the positive x axis, in [0, 2π).
// Two equal points have no direction: the answer is not a number.
float KoAngle(const platform::Point& a, const platform::Point& b);
// KoAngle in degrees, [0, 360).
float KoAngleDegree(const platform::Point& a, const platform::Point& b);
float KoDistance(const platform::Point& a, const platform::Point& b);
float KoDistanceRate(const platform::Point& a, const platform::Point& b, float rate);
// Seconds a straight flight at `speed` points per second takes: 0 between equal points, and
// 1000000 (never arriving in practice) when speed is not positive.
float KoMoveDurationWithSpeed(const platform::Point& from, const platform::Point& to, float speed);
