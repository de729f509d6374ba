#pragma once

#include "platform/core/Array.h"
#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"
#include "platform/core/RefPtr.h"

class AstarNode;
class IBoard;

// Best-first search over the tile grid for the enemies' path: four neighbours, 10 a step, the
// Manhattan heuristic, and a limit of 350 closed nodes that bounds the work of one search.
// The expansion order (below, above, right, left) and the stable sort by f decide between
// routes of equal length, so the same map always gives the same path.
class AStar : public platform::Ref {
public:
    static AStar* create(IBoard* board);
    virtual bool init(IBoard* board);

    // The path from the end node back to the start node, both included; null when the end is
    // unreachable or the limit is hit. Tiles are (column, row).
    platform::Array* findPath(platform::Point start, platform::Point end);

    void findChild(AstarNode* node, platform::Point end);
    void addChild(AstarNode* parent, int x, int y, int endX, int endY);
    bool isAccessNode(AstarNode* node);

    static constexpr std::size_t kClosedLimit = 350;

private:
    platform::Array* openList_ = nullptr;   // autoreleased with the frame, as documented
    platform::Array* closedList_ = nullptr; // likewise
    IBoard* board_ = nullptr;
};
