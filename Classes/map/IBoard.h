#pragma once

#include "platform/core/Geometry.h"

// What the path search asks of a map: whether enemies may walk on a tile.
class IBoard {
public:
    virtual ~IBoard() = default;
    // True for a passable tile; `tile` is (column, row) with rows counted from the top.
    virtual bool isWall(platform::Point tile) = 0;
};
