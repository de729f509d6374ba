/*
 * Finds the tile under a point by dividing by the tile size and flipping the row; the way back
 * starts from the layer's own tile position.
 */
#include "Classes/map/MapHelper.h"

#include <cmath>

#include "platform/map/TMXLayer.h"

using platform::Point;

Point MapHelper::tileIndex(const platform::TMXLayer* layer, float tileSize, const Point& point) {
    float height = layer->getLayerSize().height;
    float column = std::trunc(point.x / tileSize);
    // With 10 rows and 64-point tiles, y = 130 gives 10 - 2 - 1, row 7.
    float row = std::trunc(height - std::trunc(point.y / tileSize) - 1);
    return {column, row};
}

Point MapHelper::centerPositionAt(const platform::TMXLayer* layer, const Point& tile,
                                  float tileSize) {
    return layer->positionAt(tile) + Point(tileSize / 2, tileSize / 2);
}
