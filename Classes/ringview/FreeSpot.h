#pragma once

#include <optional>
#include <vector>

#include "platform/core/Geometry.h"

// Where a group of boxes can go: the shortest move that puts every box of it wholly inside an
// area and clear of every obstacle (touching an edge is clear). The boxes move together and
// only they count, not the gaps between them: an obstacle may stand between two boxes. Plain
// geometry on axis-aligned rectangles.
class FreeSpot {
public:
    // Zero when the boxes already fit; nothing when no place in the area is clear of the
    // obstacles (or the boxes span more than the area), or there are no boxes.
    static std::optional<platform::Point>
    shortestMove(const std::vector<platform::Rect>& boxes, const platform::Rect& area,
                 const std::vector<platform::Rect>& obstacles);
};
