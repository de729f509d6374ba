/*
 * Sums the road's legs once into running lengths, then projects a walker onto its current leg to
 * get its share.
 */
#include "Classes/edgearrows/RoadProgress.h"

#include <algorithm>

#include "platform/core/PointArray.h"

using platform::Point;

RoadProgress::RoadProgress(const platform::PointArray* road) {
    if (road) {
        points_ = road->points();
    }
    float walked = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        walked += i > 0 ? points_[i].distance(points_[i - 1]) : 0.0f;
        walkedTo_.push_back(walked);
    }
}

float RoadProgress::share(std::size_t next, Point at) const {
    const float total = walkedTo_.empty() ? 0.0f : walkedTo_.back();
    // Returning on a zero next keeps next - 1 below from wrapping around; the negated test also
    // catches a NaN total.
    if (points_.size() < 2 || !(total > 0) || next == 0) {
        return 0;
    }
    next = std::min(next, points_.size() - 1);
    const Point from = points_[next - 1];
    const Point step = points_[next] - from;
    const float length = step.length();
    float along = 0;
    if (length > 0) {
        const Point offset = at - from;
        along = std::clamp((offset.x * step.x + offset.y * step.y) / length, 0.0f, length);
    }
    // With legs of 30 and 10, halfway along the second gives (30 + 5) / 40 = 0.875.
    return std::min((walkedTo_[next - 1] + along) / total, 1.0f);
}
