#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Geometry.h"

namespace platform {

// What a TMX file says, as plain data (no textures, no nodes), so the reading can be tested and
// trusted on its own. Sizes here are in pixels, as the file writes them.

// The bits Tiled sets in the high end of a tile id to flip or rotate the tile.
inline constexpr std::uint32_t kTMXFlippedHorizontally = 0x80000000u;
inline constexpr std::uint32_t kTMXFlippedVertically = 0x40000000u;
inline constexpr std::uint32_t kTMXFlippedDiagonally = 0x20000000u;
inline constexpr std::uint32_t kTMXRotatedHexagonal = 0x10000000u;
inline constexpr std::uint32_t kTMXFlagBits = 0xF0000000u;

// The limits beyond which a map is refused as broken rather than allocated.
inline constexpr long long kTMXMaxTilesPerLayer = 1LL << 22; // 2048 x 2048
inline constexpr long long kTMXMaxTilesInMap = 1LL << 24;
inline constexpr int kTMXMaxTilePixels = 4096;

struct TMXTilesetInfo {
    std::string name;
    std::uint32_t firstGid = 1;
    Size tileSize; // pixels
    int spacing = 0;
    int margin = 0;
    // The picture as a resource name (relative references already joined to the folder of the
    // file that made them); empty when the tileset names none.
    std::string imageSource;
    Size imageSize; // pixels as written; (0, 0) when the file does not say
    // Tiles in the tileset; 0 when neither the file nor the picture size tells.
    int tileCount = 0;
    int columns = 0;

    // Tiles across a picture `imageWidth` pixels wide.
    int columnsForWidth(float imageWidth) const;
    // The rectangle of the tile in the picture, in pixels from its top-left corner.
    Rect rectForGid(std::uint32_t gid, Size imagePixels) const;
};

struct TMXLayerInfo {
    std::string name;
    int width = 0; // tiles
    int height = 0;
    bool visible = true;
    float opacity = 1.0f;
    Point offset; // pixels, as the file writes it (y down)
    // Row-major, row 0 at the top, with the flag bits masked off.
    std::vector<std::uint32_t> gids;
    // The flag bits of each tile (kTMXFlipped...), empty when no tile has any.
    std::vector<std::uint32_t> flags;

    // 0 outside the layer.
    std::uint32_t gidAt(int column, int row) const;
    std::uint32_t flagsAt(int column, int row) const;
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
    const std::vector<TMXLayerInfo>& getLayers() const { return layers_; }
    const TMXLayerInfo* layerNamed(std::string_view name) const;
    // The tileset a tile id belongs to: the last with firstGid <= gid, provided the id is within
    // its tile count when that is known. Null for 0 and for ids no tileset holds.
    const TMXTilesetInfo* tilesetForGid(std::uint32_t gid) const;

private:
    friend class TMXReader;
    std::string sourceName_;
    Size mapSize_;
    Size tileSize_;
    std::vector<TMXTilesetInfo> tilesets_;
    std::vector<TMXLayerInfo> layers_;
};

} // namespace platform
