#pragma once

#include "Classes/map/IBoard.h"
#include "platform/core/Geometry.h"
#include "platform/core/PointArray.h"
#include "platform/core/Ref.h"
#include "platform/core/RefPtr.h"

namespace platform {
class TMXLayer;
class TMXTiledMap;
} // namespace platform

// Answers the battle's questions about the current map: where towers may stand (the "build"
// layer), where enemies walk (the "route" layer), and the enemies' path and entry point.
// Tiles are 128 pixels: 64 points on a double-density display, 128 otherwise; every query
// uses that size, not the one written in the map file.
class MapBLL : public platform::Ref, public IBoard {
public:
    static MapBLL* sharedMapBLL();

    virtual bool init();
    virtual platform::TMXTiledMap* gettileMap() const { return tileMap_.get(); }
    virtual void settileMap(platform::TMXTiledMap* map);
    bool isWall(platform::Point tile) override;

    // The layers named "build" and "route"; null, with a report, when the map lacks one.
    platform::TMXLayer* defaultMapBuildLayer();
    platform::TMXLayer* defaultMapLayer();

    // `point` is in the space of the map's parent (a touch location, the mortar's aim).
    platform::Rect getUnitRectOfBuildLayer(const platform::Point& point);
    platform::Point getTiledCenterInMapBuildLayeAt(const platform::Point& point);
    // Whether the tile under the middle of `rect` is a building place.
    bool isBuild(const platform::Rect& rect);

    platform::PointArray* readTileMapPath(platform::TMXTiledMap* map, const platform::Point& start,
                                          const platform::Point& end);
    // Map points from the start tile's centre to the end tile's, one tile apart; empty when
    // no path is found.
    platform::PointArray* readMapPath(const platform::Point& start, const platform::Point& end);
    // The map edge the tile lies on: 1 top, 2 bottom, 3 left, 4 right (1 for inner tiles).
    int getPathDirection(const platform::Point& tile);
    // The tile's centre moved one tile outward across its edge: where new enemies appear.
    platform::Point getMoveBeginPointAtTileIndex(const platform::Point& tile);

    static float tileSize();

private:
    MapBLL() = default;

    platform::RefPtr<platform::TMXTiledMap> tileMap_;
};
