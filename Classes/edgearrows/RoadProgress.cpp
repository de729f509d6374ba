#include "Classes/edgearrows/RoadProgress.h"

#include <algorithm>
#include <limits>

#include "platform/core/PointArray.h"

using platform::Point;

float RoadProgress::of(const Point& at, const platform::PointArray* road) {
    if (!road || road->count() < 2) {
        return 0;
    }
    float total = 0;
    float walkedToNearest = 0;
    float nearest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i + 1 < road->count(); ++i) {
        const Point from = road->pointAtIndex(i);
        const Point to = road->pointAtIndex(i + 1);
        const Point step = to - from;
        const float length = step.length();
        float along = 0;
        if (length > 0) {
            const Point offset = at - from;
            along = std::clamp((offset.x * step.x + offset.y * step.y) / length, 0.0f, length);
        }
        const Point closest = length > 0 ? from + step * (along / length) : from;
        const float distance = closest.distance(at);
        if (distance < nearest) {
            nearest = distance;
            walkedToNearest = total + along;
        }
        total += length;
    }
    return total > 0 ? walkedToNearest / total : 0;
}
