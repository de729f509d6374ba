#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/map/TMXMapInfo.h"
#include "platform/scene/Node.h"

namespace platform {

class TMXLayer;

// A tiled map (TMX, orthogonal) on the stage: one TMXLayer child per tile layer, in file order
// (those inside group folders included).
// Content size = map size x tile size, in points (pixels / the director's content scale factor).
//
// The tile layers that come first among the children are drawn from a picture of the window
// that the renderer keeps (Renderer::drawCached) while the view, the layers' placement, their
// visibility and their tint stay the same: a battle map does not change while it is watched,
// so a still frame copies one picture instead of blending every tile. The picture is painted
// by drawing the layers as usual, whatever they draw.
class TMXTiledMap : public Node {
public:
    // Null, with a log line, when the file cannot be read or is not a sound map. A missing
    // tileset picture is logged and its tiles are not drawn; the map still loads.
    static TMXTiledMap* create(const std::string& file);
    bool init(const std::string& file);

    // The tile layer of that name (group folders read as flat); null when there is none.
    TMXLayer* layerNamed(std::string_view name) const;
    // Kept for content to use; nothing of them is drawn. Null when there is none of that name.
    const TMXObjectGroupInfo* objectGroupNamed(std::string_view name) const;
    const TMXImageLayerInfo* imageLayerNamed(std::string_view name) const;
    Size getMapSize() const;                       // tiles
    Size getTileSize() const { return tileSize_; } // points
    const TMXMapInfo& getMapInfo() const { return *info_; }

    void visit(RenderContext& context, const AffineTransform& parentToPixels) override;

protected:
    // The base's init() is not this class's way to be made; kept out of sight.
    using Node::init;
    TMXTiledMap() = default;
    template <class T, class... Args> friend T* createWithInit(Args&&... args);

private:
    std::shared_ptr<const TMXMapInfo> info_;
    Size tileSize_;
};

} // namespace platform
