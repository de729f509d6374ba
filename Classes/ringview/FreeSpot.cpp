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

} // namespace

std::optional<Point> FreeSpot::shortestMove(const Rect& box, const Rect& area,
                                            const std::vector<Rect>& obstacles) {
    const float width = box.size.width;
    const float height = box.size.height;
    const float lowX = area.getMinX(), highX = area.getMaxX() - width;
    const float lowY = area.getMinY(), highY = area.getMaxY() - height;
    if (highX < lowX - kTolerance || highY < lowY - kTolerance) {
        return std::nullopt;
    }
    // The corner positions that are allowed form the area shrunk by the box, less each obstacle
    // grown by the box. The nearest allowed corner to where the box is lies on an edge of
    // those shapes, at the box's own x or y or at a corner of them: every such coordinate is
    // a candidate, and the nearest candidate that is allowed wins.
    std::vector<float> xs{std::clamp(box.getMinX(), lowX, std::max(lowX, highX)), lowX, highX};
    std::vector<float> ys{std::clamp(box.getMinY(), lowY, std::max(lowY, highY)), lowY, highY};
    for (const Rect& obstacle : obstacles) {
        xs.push_back(obstacle.getMinX() - width);
        xs.push_back(obstacle.getMaxX());
        ys.push_back(obstacle.getMinY() - height);
        ys.push_back(obstacle.getMaxY());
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
            Rect placed(x, y, width, height);
            if (std::any_of(obstacles.begin(), obstacles.end(),
                            [&](const Rect& obstacle) { return overlaps(placed, obstacle); })) {
                continue;
            }
            Point move(x - box.getMinX(), y - box.getMinY());
            float distance = std::hypot(move.x, move.y);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = move;
            }
        }
    }
    return best;
}
