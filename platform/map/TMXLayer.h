#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/RefPtr.h"
#include "platform/render/Texture.h"
#include "platform/scene/Node.h"
#include "platform/scene/QuadBatch.h"

namespace platform {

class TMXMapInfo;
struct TMXLayerInfo;

// One tile layer of a tiled map. Tile coordinates are (column, row) with row 0 at the top, as
// the TMX format counts them; positions are points in the layer's space, y up. Only the tiles
// that fall inside the window are drawn.
class TMXLayer : public Node {
public:
    // `textures` holds one texture (or null, when its picture is missing) per picture of the
    // map's tilesets (TMXMapInfo::getPictureSources).
    static TMXLayer* create(std::shared_ptr<const TMXMapInfo> map, const TMXLayerInfo& layer,
                            std::vector<RefPtr<Texture>> textures, Size tileSizePoints);
    bool init(std::shared_ptr<const TMXMapInfo> map, const TMXLayerInfo& layer,
              std::vector<RefPtr<Texture>> textures, Size tileSizePoints);

    const std::string& getLayerName() const;
    Size getLayerSize() const;                        // tiles
    Size getMapTileSize() const { return tileSize_; } // points
    // The tile id at the tile coordinate (truncated to whole numbers), flip bits masked off;
    // 0 where no tile is and outside the layer.
    std::uint32_t tileGIDAt(const Point& tileCoord) const;
    // The lower-left corner of the tile in points.
    Point positionAt(const Point& tileCoord) const;
    const TMXLayerInfo& getLayerInfo() const { return *layer_; }

    void draw(RenderContext& context, const AffineTransform& nodeToPixels) override;
    // How many tiles the last draw put on screen (after culling).
    int getTilesDrawn() const { return tilesDrawn_; }

protected:
    // The base's init() is not this class's way to be made; kept out of sight.
    using Node::init;
    TMXLayer() = default;
    template <class T, class... Args> friend T* createWithInit(Args&&... args);

private:
    std::shared_ptr<const TMXMapInfo> map_;
    const TMXLayerInfo* layer_ = nullptr;
    std::vector<RefPtr<Texture>> textures_;
    std::vector<QuadBatch> batches_; // one per picture
    Size tileSize_;
    Size largestTile_;      // points, for culling tiles that overhang their cell
    Point tileOffsetReach_; // points, the largest tileset offset either way, for the same
    int tilesDrawn_ = 0;
};

} // namespace platform
