#include "Classes/ringview/FreeSpot.h"

#include <algorithm>
#include <cmath>
#include <limits>

using platform::Point;
using platform::Rect;

namespace {

// Touching is allowed; a hair of overlap from rounding is not counted.
constexpr float kTolerance = 1e-3f;

bool overlaps(const Rect& a, const Rect& b) {
    return a.getMinX() < b.getMaxX() - kTolerance && b.getMinX() < a.getMaxX() - kTolerance &&
           a.getMinY() < b.getMaxY() - kTolerance && b.getMinY() < a.getMaxY() - kTolerance;
}

bool clear(const std::vector<Rect>& boxes, Point move, const std::vector<Rect>& obstacles) {
    for (const Rect& box : boxes) {
        const Rect placed(box.origin + move, box.size);
        for (const Rect& obstacle : obstacles) {
            if (overlaps(placed, obstacle)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

std::optional<Point> FreeSpot::shortestMove(const std::vector<Rect>& boxes, const Rect& area,
                                            const std::vector<Rect>& obstacles) {
    if (boxes.empty()) {
        return std::nullopt;
    }
    Rect all = boxes.front();
    for (const Rect& box : boxes) {
        all = all.unionWith(box);
    }
    // Every box is inside the area exactly when their union is: the moves allowed by the area.
    const float lowX = area.getMinX() - all.getMinX(), highX = area.getMaxX() - all.getMaxX();
    const float lowY = area.getMinY() - all.getMinY(), highY = area.getMaxY() - all.getMaxY();
    if (highX < lowX - kTolerance || highY < lowY - kTolerance) {
        return std::nullopt;
    }
    // The moves a box may not make form each obstacle grown by that box. The nearest allowed
    // move lies on an edge of those shapes or of the area's: at no move along an axis, at a
    // bound of the area or where a box touches an obstacle. Every such coordinate is a
    // candidate, and the nearest pair of them that is allowed wins.
    std::vector<float> xs{std::clamp(0.0f, lowX, std::max(lowX, highX)), lowX, highX};
    std::vector<float> ys{std::clamp(0.0f, lowY, std::max(lowY, highY)), lowY, highY};
    for (const Rect& box : boxes) {
        for (const Rect& obstacle : obstacles) {
            xs.push_back(obstacle.getMinX() - box.getMaxX());
            xs.push_back(obstacle.getMaxX() - box.getMinX());
            ys.push_back(obstacle.getMinY() - box.getMaxY());
            ys.push_back(obstacle.getMaxY() - box.getMinY());
        }
    }
    std::optional<Point> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (float x : xs) {
        if (x < lowX - kTolerance || x > highX + kTolerance) {
            continue;
        }
        for (float y : ys) {
            if (y < lowY - kTolerance || y > highY + kTolerance) {
                continue;
            }
            const Point move(x, y);
            const float distance = std::hypot(x, y);
            if (distance < bestDistance && clear(boxes, move, obstacles)) {
                bestDistance = distance;
                best = move;
            }
        }
    }
    return best;
}
