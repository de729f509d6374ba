#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Geometry.h"

namespace platform {

// What a TMX file says, as plain data (no textures, no nodes), so the reading can be tested and
// trusted on its own. Sizes and offsets here are in pixels, as the file writes them (y down).

// The bits Tiled sets in the high end of a tile id to flip or rotate the tile.
inline constexpr std::uint32_t kTMXFlippedHorizontally = 0x80000000u;
inline constexpr std::uint32_t kTMXFlippedVertically = 0x40000000u;
inline constexpr std::uint32_t kTMXFlippedDiagonally = 0x20000000u;
inline constexpr std::uint32_t kTMXRotatedHexagonal = 0x10000000u;
inline constexpr std::uint32_t kTMXFlagBits = 0xF0000000u;

// The limits beyond which a map is refused as broken rather than allocated.
inline constexpr long long kTMXMaxTilesPerLayer = 1LL << 22; // 2048 x 2048
inline constexpr long long kTMXMaxTilesInMap = 1LL << 22;    // all layers together
inline constexpr int kTMXMaxTilePixels = 4096;
inline constexpr int kTMXMaxGroupDepth = 64;
inline constexpr long long kTMXMaxObjects = 1LL << 16;
inline constexpr long long kTMXMaxPictures = 1LL << 12;

// Custom properties as the file writes them: name to value text, whatever their type.
using TMXProperties = std::map<std::string, std::string>;

// One tile of an image collection: its own picture.
struct TMXTileImage {
    std::uint32_t id = 0; // local id within the tileset
    std::string source;   // resource name
    Size size;            // pixels as written; (0, 0) when the file does not say
};

struct TMXTilesetInfo {
    std::string name;
    std::uint32_t firstGid = 1;
    Size tileSize; // pixels
    int spacing = 0;
    int margin = 0;
    // Where every tile of the set is drawn relative to its cell, pixels, y down.
    Point tileOffset;
    // The picture as a resource name (relative references already joined to the folder of the
    // file that made them); empty when the tileset names none (an image collection).
    std::string imageSource;
    Size imageSize; // pixels as written; (0, 0) when the file does not say
    // Tiles in the tileset; 0 when neither the file nor the picture size tells.
    int tileCount = 0;
    int columns = 0;
    // An image collection's tiles, by ascending id (ids may have gaps); empty otherwise.
    std::vector<TMXTileImage> tileImages;
    // The index of this tileset's first picture in the map's picture list.
    int firstPicture = 0;

    bool isImageCollection() const { return imageSource.empty() && !tileImages.empty(); }
    // Whether the tile id (flags masked off) is one of this tileset's tiles.
    bool holdsGid(std::uint32_t gid) const;
    // The collection tile of that tile id; null when it has none.
    const TMXTileImage* tileImageForGid(std::uint32_t gid) const;
    // The index in the map's picture list of the picture the tile is drawn from; -1 when the
    // tileset cannot draw it.
    int pictureForGid(std::uint32_t gid) const;
    // Tiles across a picture `imageWidth` pixels wide.
    int columnsForWidth(float imageWidth) const;
    // The rectangle of the tile in its picture, in pixels from the picture's top-left corner;
    // `imagePixels` is the size of that picture as loaded. Empty when it has none.
    Rect rectForGid(std::uint32_t gid, Size imagePixels) const;
};

struct TMXLayerInfo {
    std::string name;
    int width = 0; // tiles
    int height = 0;
    // The layer's own, combined with those of every group folder it is in.
    bool visible = true;
    float opacity = 1.0f;
    Point offset; // pixels, y down, possibly fractional
    // Row-major, row 0 at the top, with the flag bits masked off.
    std::vector<std::uint32_t> gids;
    // The flag bits of each tile (kTMXFlipped...), empty when no tile has any.
    std::vector<std::uint32_t> flags;

    // 0 outside the layer.
    std::uint32_t gidAt(int column, int row) const;
    std::uint32_t flagsAt(int column, int row) const;
};

struct TMXObjectInfo {
    int id = 0;
    std::string name;
    std::string type;
    Point position; // pixels from the map's top-left corner, y down, the group's offset not added
    Size size;
    TMXProperties properties;
};

struct TMXObjectGroupInfo {
    std::string name;
    bool visible = true; // combined with the group folders', as for tile layers
    float opacity = 1.0f;
    Point offset;
    TMXProperties properties;
    std::vector<TMXObjectInfo> objects; // in file order

    const TMXObjectInfo* objectNamed(std::string_view objectName) const;
};

struct TMXImageLayerInfo {
    std::string name;
    bool visible = true; // combined with the group folders', as for tile layers
    float opacity = 1.0f;
    Point offset;
    std::string imageSource; // resource name; empty when the layer has no picture
    Size imageSize;
    TMXProperties properties;
};

class TMXMapInfo {
public:
    // Reads a TMX file by resource name (or full path). Null, after one log line naming the file
    // and the problem, when it cannot be read or does not make a sound orthogonal map.
    static std::unique_ptr<TMXMapInfo> load(const std::string& file);
    // The same for text in memory; `sourceName` names it in the log, relative tileset and
    // picture references are joined to `folder` (may be empty).
    static std::unique_ptr<TMXMapInfo> parse(std::string_view xml, const std::string& sourceName,
                                             const std::string& folder);

    const std::string& getSourceName() const { return sourceName_; }
    Size getMapSize() const { return mapSize_; }   // tiles
    Size getTileSize() const { return tileSize_; } // pixels
    const std::vector<TMXTilesetInfo>& getTilesets() const { return tilesets_; }
    // Tile layers in document order, those inside group folders included, as if flat.
    const std::vector<TMXLayerInfo>& getLayers() const { return layers_; }
    const std::vector<TMXObjectGroupInfo>& getObjectGroups() const { return objectGroups_; }
    const std::vector<TMXImageLayerInfo>& getImageLayers() const { return imageLayers_; }
    // Every picture the tilesets draw from: each tileset's picture, or each tile's of an image
    // collection, in tileset order (a tileset's pictures start at its `firstPicture`).
    const std::vector<std::string>& getPictureSources() const { return pictureSources_; }
    // The first of that name; null when there is none.
    const TMXLayerInfo* layerNamed(std::string_view name) const;
    const TMXObjectGroupInfo* objectGroupNamed(std::string_view name) const;
    const TMXImageLayerInfo* imageLayerNamed(std::string_view name) const;
    // The tileset a tile id belongs to: the last with firstGid <= gid, provided it holds the id
    // (within its tile count, or among a collection's ids). Null for 0 and for ids no tileset
    // holds.
    const TMXTilesetInfo* tilesetForGid(std::uint32_t gid) const;

private:
    friend class TMXReader;
    std::string sourceName_;
    Size mapSize_;
    Size tileSize_;
    std::vector<TMXTilesetInfo> tilesets_;
    std::vector<TMXLayerInfo> layers_;
    std::vector<TMXObjectGroupInfo> objectGroups_;
    std::vector<TMXImageLayerInfo> imageLayers_;
    std::vector<std::string> pictureSources_;
};

} // namespace platform
