#pragma once

#include <optional>
#include <vector>

#include "platform/core/Geometry.h"

// Where a box can go: the shortest move that puts it wholly inside an area and clear of every
// obstacle (touching an edge is clear). Plain geometry on axis-aligned rectangles.
class FreeSpot {
public:
    // Zero when the box already fits; nothing when no place in the area is clear of the
    // obstacles (or the box is larger than the area).
    static std::optional<platform::Point>
    shortestMove(const platform::Rect& box, const platform::Rect& area,
                 const std::vector<platform::Rect>& obstacles);
};
