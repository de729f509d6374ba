/*
 * Computes directions, distances and travel times between two points; the degree form builds on
 * KoAngle, the rate and duration on KoDistance.
 */
#include "Classes/map/KoGeometry.h"

#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
}

float KoAngle(const platform::Point& a, const platform::Point& b) {
    platform::Point d = a - b;
    // The four axis directions are answered first, which keeps a zero d.x with a nonzero d.y out
    // of the division below.
    if (d.y == 0 && a.x > b.x) {
        return 0;
    }
    if (d.x == 0 && a.y > b.y) {
        return static_cast<float>(kPi / 2);
    }
    if (d.y == 0 && a.x < b.x) {
        return static_cast<float>(kPi);
    }
    if (d.x == 0 && a.y < b.y) {
        return static_cast<float>(kPi * 3 / 2);
    }
    // atan covers just the right half-plane: d = (-1, 1) gives -π/4, and adding π makes it 3π/4; d
    // = (1, -1) gets 2π added and becomes 7π/4.
    float t = std::atan(d.y / d.x);
    if (d.x < 0) {
        return static_cast<float>(static_cast<double>(t) + kPi);
    }
    if (d.x > 0 && d.y < 0) {
        return static_cast<float>(static_cast<double>(t) + 2 * kPi);
    }
    return t;
}

float KoAngleDegree(const platform::Point& a, const platform::Point& b) {
    return KoAngle(a, b) * 57.29578f;
}

float KoDistance(const platform::Point& a, const platform::Point& b) {
    platform::Point d = a - b;
    double dx = d.x;
    double dy = d.y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

float KoDistanceRate(const platform::Point& a, const platform::Point& b, float rate) {
    return KoDistance(a, b) / rate;
}

float KoMoveDurationWithSpeed(const platform::Point& from, const platform::Point& to, float speed) {
    // Tested before the speed, so a unit of speed 0 already at its target gets 0, not 1000000.
    if (from == to) {
        return 0;
    }
    if (speed <= 0) {
        return 1000000;
    }
    return KoDistance(from, to) / speed;
}
