/*
 * Answers tile questions about the current map: where walking and building are allowed, which tile
 * a point falls on, and which points a path runs through. A map has to be set first, since the
 * layer getters start from tileMap_. For a path, readMapPath hands this object to AStar as its
 * board, AStar calls back isWall for candidate tiles, and the resulting nodes become map points.
 */
#include "Classes/map/MapBLL.h"

#include <cmath>

#include "Classes/map/AStar.h"
#include "Classes/map/AstarNode.h"
#include "Classes/map/MapHelper.h"
#include "Classes/map/NodeHelper.h"
#include "Classes/map/ScreenHelper.h"
#include "Classes/map/TileCoordinate.h"
#include "platform/core/Log.h"
#include "platform/map/TMXLayer.h"
#include "platform/map/TMXTiledMap.h"

using platform::Point;
using platform::PointArray;
using platform::TMXLayer;

namespace {

// The bounds are tested before the GID is read: on a layer 10 tiles wide, column 9 is the last one
// accepted. In TMX maps GID 0 marks an empty cell.
bool holdsTile(const TMXLayer* layer, const Point& tile) {
    platform::Size size = layer->getLayerSize();
    if (tile.x < 0 || tile.y < 0 || tile.x >= size.width || tile.y >= size.height) {
        return false;
    }
    return layer->tileGIDAt(tile) != 0;
}

} // namespace

MapBLL* MapBLL::sharedMapBLL() {
    static MapBLL* instance = [] {
        auto* map = new MapBLL();
        map->init();
        return map;
    }();
    return instance;
}

bool MapBLL::init() {
    tileMap_ = nullptr;
    return true;
}

void MapBLL::settileMap(platform::TMXTiledMap* map) {
    tileMap_ = map;
}

float MapBLL::tileSize() {
    return ScreenHelper::isRetina() ? 64.0f : 128.0f;
}

TMXLayer* MapBLL::defaultMapBuildLayer() {
    TMXLayer* layer = tileMap_ ? tileMap_->layerNamed("build") : nullptr;
    PLATFORM_ASSERT(layer, "build layer not NULL");
    return layer;
}

TMXLayer* MapBLL::defaultMapLayer() {
    TMXLayer* layer = tileMap_ ? tileMap_->layerNamed("route") : nullptr;
    PLATFORM_ASSERT(layer, "path layer not NULL");
    return layer;
}

// True for a tile present on the route layer, so it means passable; AStar relies on that sense.
bool MapBLL::isWall(Point tile) {
    TMXLayer* route = defaultMapLayer();
    return route && holdsTile(route, tile);
}

// The point is given in the space of the map's parent, while the rectangle comes back in the build
// layer's space, which is what isBuild expects.
platform::Rect MapBLL::getUnitRectOfBuildLayer(const Point& point) {
    TMXLayer* layer = defaultMapBuildLayer();
    if (!layer) {
        return {};
    }
    float ts = tileSize();
    Point local = NodeHelper::convertPoint(tileMap_->getParent(), point, layer);
    Point corner = layer->positionAt(MapHelper::tileIndex(layer, ts, local));
    return {corner.x, corner.y, ts, ts};
}

Point MapBLL::getTiledCenterInMapBuildLayeAt(const Point& point) {
    TMXLayer* layer = defaultMapBuildLayer();
    if (!layer) {
        return {};
    }
    float ts = tileSize();
    Point local = NodeHelper::convertPoint(tileMap_->getParent(), point, layer);
    return layer->positionAt(MapHelper::tileIndex(layer, ts, local)) + Point(ts / 2, ts / 2);
}

bool MapBLL::isBuild(const platform::Rect& rect) {
    TMXLayer* layer = defaultMapBuildLayer();
    if (!layer) {
        return false;
    }
    // The centre lies clear of the borders shared with neighbouring tiles, where rounding could
    // pick the wrong one.
    Point tile = MapHelper::tileIndex(layer, tileSize(), Point(rect.getMidX(), rect.getMidY()));
    return holdsTile(layer, tile);
}

PointArray* MapBLL::readTileMapPath(platform::TMXTiledMap* map, const Point& start,
                                    const Point& end) {
    settileMap(map);
    return readMapPath(start, end);
}

// An unreachable end gives an empty array, not null.
PointArray* MapBLL::readMapPath(const Point& start, const Point& end) {
    PointArray* points = PointArray::create();
    platform::Array* nodes = AStar::create(this)->findPath(start, end);
    if (!nodes) {
        return points;
    }
    TMXLayer* route = defaultMapLayer();
    double ts = tileSize();
    double height = route ? route->getLayerSize().height : 0;
    // AStar lists nodes from the end to the start, so walking backwards puts the start first.
    // Testing before the decrement ends the loop at 0 without using a wrapped unsigned index.
    for (std::size_t i = nodes->count(); i-- > 0;) {
        auto* node = nodes->objectAs<AstarNode>(i);
        double x = ts * node->x + ts / 2;
        // Rows count from the top but y grows upwards, so the row is flipped: with 10 rows of 64,
        // row 0 lands at (10 - 0 - 1) × 64 + 32 = 608.
        double y = (height - node->y - 1) * ts + ts / 2;
        points->addPoint(Point(static_cast<float>(x), static_cast<float>(y)));
    }
    return points;
}

// Tells which map edge a tile touches: 1 top, 2 bottom, 3 left, 4 right. Rows are tested before
// columns, so the corner (0, 0) counts as top, and inner tiles fall back to 1.
int MapBLL::getPathDirection(const Point& tile) {
    TMXLayer* route = defaultMapLayer();
    if (!route || !TileCoordinate::fits(tile)) {
        return 1;
    }
    platform::Size size = route->getLayerSize();
    int row = static_cast<int>(tile.y);
    int column = static_cast<int>(tile.x);
    if (row == 0) {
        return 1;
    }
    if (row == static_cast<int>(size.height) - 1) {
        return 2;
    }
    if (column == 0) {
        return 3;
    }
    if (column == static_cast<int>(size.width) - 1) {
        return 4;
    }
    return 1;
}

// For an edge tile the point lies one tile outside the map, straight out from that tile's centre.
Point MapBLL::getMoveBeginPointAtTileIndex(const Point& tile) {
    TMXLayer* route = defaultMapLayer();
    if (!route) {
        return {};
    }
    float ts = tileSize();
    Point corner = route->positionAt(tile);
    Point centre(static_cast<float>(corner.x + static_cast<double>(ts) / 2),
                 static_cast<float>(corner.y + static_cast<double>(ts) / 2));
    switch (getPathDirection(tile)) {
    case 1:
        // Direction 1 is also the fallback for inner tiles, so the row is tested again and those
        // keep their own centre. With 64-point tiles, a top-row centre of (32, 608) moves to (32,
        // 672).
        return static_cast<int>(tile.y) == 0 ? centre + Point(0, ts) : centre;
    case 2:
        return centre - Point(0, ts);
    case 3:
        return centre - Point(ts, 0);
    case 4:
        return centre + Point(ts, 0);
    default:
        return centre;
    }
}
