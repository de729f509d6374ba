#include "Classes/edgearrows/EdgePlan.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::Point;
using platform::Rect;

bool EdgePlan::arrowTowards(const Rect& view, float inset, Point target, Arrow& arrow) {
    if (view.containsPoint(target)) {
        return false;
    }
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
    arrow.at = centre + toward * share;
    arrow.degrees = -std::atan2(toward.y, toward.x) * 180.0f / std::numbers::pi_v<float>;
    return true;
}

std::vector<EdgePlan::Arrow> EdgePlan::plan(const Rect& view, float inset,
                                            std::vector<Target> targets) {
    std::stable_sort(targets.begin(), targets.end(),
                     [](const Target& a, const Target& b) { return a.progress > b.progress; });
    std::vector<Arrow> arrows;
    for (const Target& target : targets) {
        Arrow arrow;
        if (!arrowTowards(view, inset, target.onScreen, arrow)) {
            continue;
        }
        const bool crowded = std::any_of(arrows.begin(), arrows.end(), [&](const Arrow& drawn) {
            return drawn.at.distance(arrow.at) < kLeastApart;
        });
        if (crowded) {
            continue;
        }
        arrow.strong = target.progress >= kNearTheEnd;
        arrows.push_back(arrow);
    }
    return arrows;
}
