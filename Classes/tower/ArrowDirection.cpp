/*
 * Computes the direction between two points in three forms: radians, a numbered facing and whole
 * degrees of picture rotation. getDegreeIndex builds on getDegree, while getRotation works by
 * itself and measures from straight up.
 */
#include "Classes/tower/ArrowDirection.h"

#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr float kDegreesPerRadian = 57.29578f;
} // namespace

ArrowDirection* ArrowDirection::create() {
    return platform::createWithInit<ArrowDirection>();
}

float ArrowDirection::getDegree(const platform::Point& from, const platform::Point& to) const {
    float dx = to.x - from.x;
    float dy = to.y - from.y;
    if (dy == 0 && dx > 0) {
        return 0;
    }
    if (dx == 0 && dy > 0) {
        return static_cast<float>(kPi / 2);
    }
    if (dy == 0 && dx < 0) {
        return static_cast<float>(kPi);
    }
    if (dx == 0 && dy < 0) {
        return static_cast<float>(kPi * 3 / 2);
    }
    // atan covers just the right half plane, so the other quadrants are shifted: (-1, 1) gives
    // -π/4 + π = 3π/4, and (1, -1) gives 7π/4. Equal points reach this line as 0 / 0.
    float t = std::atan(dy / dx);
    if (dx < 0) {
        return static_cast<float>(static_cast<double>(t) + kPi);
    }
    if (dx > 0 && dy < 0) {
        return static_cast<float>(static_cast<double>(t) + 2 * kPi);
    }
    return t;
}

int ArrowDirection::getDegreeIndex(const platform::Point& from, const platform::Point& to,
                                   int step) const {
    float fromUp = getDegree(from, to) * kDegreesPerRadian - 90;
    auto d = static_cast<float>(static_cast<double>(fromUp) - step / 2.0);
    if (d < 0) {
        d += 360;
    }
    int sectors = 360 / step;
    // Equal points have no direction (d is not a number); they take sector 0, the last index.
    int sector = std::isnan(d) ? 0 : static_cast<int>(d / static_cast<float>(step));
    // With step 45 a target to the right gives d = -112.5, then 247.5, sector 5 and index 3. The
    // remainder catches a d that rounds up to 360, which would otherwise give index 0.
    return sectors - sector % sectors;
}

int ArrowDirection::getRotation(const platform::Point& from, const platform::Point& to) const {
    float dx = to.x - from.x;
    float dy = to.y - from.y;
    if (dy == 0) {
        return dx < 0 ? 270 : (dx > 0 ? 90 : 0);
    }
    if (dx == 0) {
        return dy > 0 ? 0 : 180;
    }
    // Passing dx first measures clockwise from up: (1, 1) gives 45 and (-1, 1) gives -45. The cast
    // drops the fraction towards zero.
    return static_cast<int>(std::atan2(static_cast<double>(dx), static_cast<double>(dy)) * 180.0 /
                            kPi);
}
