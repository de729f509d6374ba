#include "platform/map/TMXLayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/map/TMXMapInfo.h"
#include "platform/render/RenderContext.h"
#include "platform/scene/ColorCascade.h"
#include "platform/scene/Director.h"

namespace platform {

namespace {

// Tiled's diagonal flip swaps the picture's axes (a mirror along its top-left to bottom-right
// diagonal), done before the horizontal and vertical flips. It equals a quarter turn clockwise
// of the vertically flipped picture, so the quad turns about the cell's centre and the flips
// move to the texture region. (A mirrored quad would do as well on paper, but SDL's software
// renderer takes such a quad for a plain rectangle and draws it unflipped.)
AffineTransform quarterTurnClockwise(const Rect& cell) {
    Point centre(cell.getMidX(), cell.getMidY());
    return AffineTransform::translation(-centre.x, -centre.y)
        .concat(AffineTransform::rotation(-std::numbers::pi_v<float> / 2))
        .concat(AffineTransform::translation(centre.x, centre.y));
}

// A tileset picture's size in the pixels the map file counts: the standard picture's, also for
// its sharp copy.
Size filePixels(const Texture& texture) {
    const float scale = texture.getPictureScale();
    return Size(float(texture.getPixelsWide()) / scale, float(texture.getPixelsHigh()) / scale);
}

} // namespace

TMXLayer* TMXLayer::create(std::shared_ptr<const TMXMapInfo> map, const TMXLayerInfo& layer,
                           std::vector<RefPtr<Texture>> textures, Size tileSizePoints) {
    return createWithInit<TMXLayer>(std::move(map), layer, std::move(textures), tileSizePoints);
}

bool TMXLayer::init(std::shared_ptr<const TMXMapInfo> map, const TMXLayerInfo& layer,
                    std::vector<RefPtr<Texture>> textures, Size tileSizePoints) {
    if (!Node::init() || textures.size() != map->getPictureSources().size()) {
        return false;
    }
    map_ = std::move(map);
    layer_ = &layer;
    textures_ = std::move(textures);
    batches_.resize(textures_.size());
    tileSize_ = tileSizePoints;
    float scale = map_->getTileSize().width > 0 ? tileSize_.width / map_->getTileSize().width : 1;
    largestTile_ = tileSize_;
    auto widen = [&](Size pixels) {
        largestTile_.width = std::max(largestTile_.width, pixels.width * scale);
        largestTile_.height = std::max(largestTile_.height, pixels.height * scale);
    };
    for (const TMXTilesetInfo& tileset : map_->getTilesets()) {
        widen(tileset.tileSize);
        tileOffsetReach_.x = std::max(tileOffsetReach_.x, std::fabs(tileset.tileOffset.x) * scale);
        tileOffsetReach_.y = std::max(tileOffsetReach_.y, std::fabs(tileset.tileOffset.y) * scale);
    }
    // An image collection's tiles are as large as their own pictures.
    for (const RefPtr<Texture>& texture : textures_) {
        if (texture) {
            widen(filePixels(*texture));
        }
    }
    setContentSize(
        Size(float(layer.width) * tileSize_.width, float(layer.height) * tileSize_.height));
    return true;
}

const std::string& TMXLayer::getLayerName() const {
    return layer_->name;
}

Size TMXLayer::getLayerSize() const {
    return Size(float(layer_->width), float(layer_->height));
}

std::uint32_t TMXLayer::tileGIDAt(const Point& tileCoord) const {
    if (!std::isfinite(tileCoord.x) || !std::isfinite(tileCoord.y) || tileCoord.x < 0 ||
        tileCoord.y < 0 || tileCoord.x >= float(layer_->width) ||
        tileCoord.y >= float(layer_->height)) {
        return 0;
    }
    return layer_->gidAt(int(tileCoord.x), int(tileCoord.y));
}

Point TMXLayer::positionAt(const Point& tileCoord) const {
    float column = std::trunc(tileCoord.x);
    float row = std::trunc(tileCoord.y);
    return Point(column * tileSize_.width, (float(layer_->height) - row - 1) * tileSize_.height);
}

void TMXLayer::draw(RenderContext& context, const AffineTransform& nodeToPixels) {
    tilesDrawn_ = 0;
    if (!context.renderer || layer_->gids.empty()) {
        return;
    }
    // The window, in this layer's space, widened by the largest tile so that tiles reaching
    // into the window from a cell outside it are kept.
    Size pixels = context.renderer->getPixelSize();
    const float scale =
        map_->getTileSize().width > 0 ? tileSize_.width / map_->getTileSize().width : 1;
    const Point offset(layer_->offset.x * scale, -layer_->offset.y * scale);
    Rect window = nodeToPixels.inverted().applyToRect(Rect(Point(), pixels));
    window.origin = Point(window.origin.x - offset.x - tileOffsetReach_.x,
                          window.origin.y - offset.y - tileOffsetReach_.y);
    window.size = Size(window.size.width + 2 * tileOffsetReach_.x,
                       window.size.height + 2 * tileOffsetReach_.y);
    const int width = layer_->width;
    const int height = layer_->height;
    auto clampTo = [](float value, int low, int high) {
        if (!(value > float(low))) {
            return low;
        }
        return value >= float(high) ? high : int(value);
    };
    int firstColumn =
        clampTo(std::floor((window.getMinX() - largestTile_.width) / tileSize_.width), 0, width);
    int lastColumn = clampTo(std::ceil(window.getMaxX() / tileSize_.width), 0, width);
    // Rows count from the top: y grows upward, so the window's top gives the first row.
    float top = float(height) - std::ceil(window.getMaxY() / tileSize_.height);
    float bottom =
        float(height) - std::floor((window.getMinY() - largestTile_.height) / tileSize_.height);
    int firstRow = clampTo(top, 0, height);
    int lastRow = clampTo(bottom, 0, height);

    Color3B color = displayedColor(this);
    Color4B tint{color.r, color.g, color.b,
                 std::uint8_t(float(displayedOpacity(this)) * layer_->opacity + 0.5f)};
    for (QuadBatch& batch : batches_) {
        batch.clear();
    }
    for (int row = firstRow; row < lastRow; ++row) {
        for (int column = firstColumn; column < lastColumn; ++column) {
            std::uint32_t gid = layer_->gidAt(column, row);
            if (gid == 0) {
                continue;
            }
            const TMXTilesetInfo* tileset = map_->tilesetForGid(gid);
            if (!tileset) {
                continue;
            }
            int picture = tileset->pictureForGid(gid);
            if (picture < 0) {
                continue;
            }
            std::size_t index = std::size_t(picture);
            Texture* texture = textures_[index].get();
            if (!texture) {
                continue;
            }
            Rect source = tileset->rectForGid(gid, filePixels(*texture));
            if (source.size.width <= 0 || source.size.height <= 0) {
                continue;
            }
            // A tile stands on its cell's lower-left corner (a larger one reaches up and to the
            // right), moved by its tileset's offset, which the file writes with y down.
            Rect cell(float(column) * tileSize_.width + offset.x + tileset->tileOffset.x * scale,
                      float(height - row - 1) * tileSize_.height + offset.y -
                          tileset->tileOffset.y * scale,
                      source.size.width * scale, source.size.height * scale);
            std::uint32_t flags = layer_->flagsAt(column, row);
            bool horizontal = (flags & kTMXFlippedHorizontally) != 0;
            bool vertical = (flags & kTMXFlippedVertically) != 0;
            bool diagonal = (flags & kTMXFlippedDiagonally) != 0;
            // Half a texel inside the tile's edge: a smoothed sample at the edge of a zoomed
            // tile would otherwise blend in its neighbour on the tileset picture, a thin line
            // between tiles.
            const Size pictureSize = texture->getPixelSize();
            const float pictureScale = texture->getPictureScale();
            Rect inside(source.origin.x * pictureScale + 0.5f,
                        source.origin.y * pictureScale + 0.5f,
                        std::max(source.size.width * pictureScale - 1, 0.0f),
                        std::max(source.size.height * pictureScale - 1, 0.0f));
            TextureRegion region = TextureRegion::fromPixelRect(inside, pictureSize);
            if (diagonal) {
                // Screen flips after the turn are texture flips of the other axis before it.
                batches_[index].addQuad(quarterTurnClockwise(cell).concat(nodeToPixels), cell,
                                        region.flipped(vertical, !horizontal), tint);
            } else {
                batches_[index].addQuad(nodeToPixels, cell, region.flipped(horizontal, vertical),
                                        tint);
            }
            ++tilesDrawn_;
        }
    }
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        batches_[i].draw(*context.renderer, textures_[i].get());
    }
}

} // namespace platform
