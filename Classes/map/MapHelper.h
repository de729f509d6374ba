#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"

namespace platform {
class TMXLayer;
}

// Conversions between map points (y up) and tile coordinates (column, row from the top).
class MapHelper : public platform::Ref {
public:
    virtual bool init() { return true; }

    // The tile under map point `point`, with tiles `tileSize` points wide. Truncation toward
    // zero means a point less than a tile left of (or below) the map still lands on the edge.
    static platform::Point tileIndex(const platform::TMXLayer* layer, float tileSize,
                                     const platform::Point& point);
    // The tile's centre: its lower-left corner on the layer plus half a tile.
    static platform::Point centerPositionAt(const platform::TMXLayer* layer,
                                            const platform::Point& tile, float tileSize);
};
