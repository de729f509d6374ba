#include "Classes/edgearrows/EdgePlan.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::Point;
using platform::Rect;

namespace {

// Where the line from the view's centre to `target` crosses the view shrunk by `inset`.
Point onTheEdge(const Rect& view, float inset, Point target) {
    const Point centre(view.getMidX(), view.getMidY());
    const Point toward = target - centre;
    const float halfWidth = std::max(0.0f, view.size.width / 2 - inset);
    const float halfHeight = std::max(0.0f, view.size.height / 2 - inset);
    // The share of the way to the target at which the line leaves the shrunk view.
    float share = 1;
    if (toward.x != 0) {
        share = std::min(share, halfWidth / std::fabs(toward.x));
    }
    if (toward.y != 0) {
        share = std::min(share, halfHeight / std::fabs(toward.y));
    }
    return centre + toward * share;
}

float degreesTowards(const Rect& view, Point target) {
    const Point toward = target - Point(view.getMidX(), view.getMidY());
    return -std::atan2(toward.y, toward.x) * 180.0f / std::numbers::pi_v<float>;
}

} // namespace

bool EdgePlan::arrowTowards(const Rect& view, float inset, Point target, Arrow& arrow) {
    if (view.containsPoint(target)) {
        return false;
    }
    arrow.at = onTheEdge(view, inset, target);
    arrow.degrees = degreesTowards(view, target);
    return true;
}

std::vector<EdgePlan::Arrow> EdgePlan::plan(const Rect& view, float inset,
                                            std::vector<Target> targets) {
    std::stable_sort(targets.begin(), targets.end(),
                     [](const Target& a, const Target& b) { return a.progress > b.progress; });
    std::vector<Arrow> arrows;
    // Every target out of view is tried against every arrow kept: no root, and no turn for
    // those that are crowded out.
    constexpr float kLeastApartSquared = kLeastApart * kLeastApart;
    for (const Target& target : targets) {
        if (view.containsPoint(target.onScreen)) {
            continue;
        }
        const Point at = onTheEdge(view, inset, target.onScreen);
        const bool crowded = std::any_of(arrows.begin(), arrows.end(), [&](const Arrow& drawn) {
            const Point apart = drawn.at - at;
            return apart.x * apart.x + apart.y * apart.y < kLeastApartSquared;
        });
        if (crowded) {
            continue;
        }
        arrows.push_back(
            {at, degreesTowards(view, target.onScreen), target.progress >= kNearTheEnd});
    }
    return arrows;
}
