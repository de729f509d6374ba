/*
 * Answers questions about a map that has already been read: which tileset and picture a tile id
 * belongs to, where the tile lies in that picture, what stands in a cell, and which layer bears a
 * name. For drawing, tilesetForGid picks the tileset, pictureForGid the index in the map's picture
 * list, and rectForGid the pixels within that picture. The lookups expect ids without flag bits,
 * as gidAt returns them.
 */
#include "platform/map/TMXMapInfo.h"

#include <algorithm>

#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/map/TMXReader.h"

namespace platform {

namespace {

// Searches in stored order, so the first of several equal names wins. The pointer refers into the
// vector and lasts only as long as its elements do.
template <class Info>
const Info* firstNamed(const std::vector<Info>& infos, std::string_view name) {
    auto found = std::find_if(infos.begin(), infos.end(),
                              [&](const Info& info) { return info.name == name; });
    return found == infos.end() ? nullptr : &*found;
}

} // namespace

bool TMXTilesetInfo::holdsGid(std::uint32_t gid) const {
    if (gid < firstGid) {
        return false;
    }
    if (!tileImages.empty() && imageSource.empty()) {
        return tileImageForGid(gid) != nullptr;
    }
    // A count of 0 means unknown and accepts each id from firstGid up. With firstGid 101 and 50
    // tiles, ids 101 to 150 are held.
    return tileCount <= 0 || gid - firstGid < std::uint32_t(tileCount);
}

const TMXTileImage* TMXTilesetInfo::tileImageForGid(std::uint32_t gid) const {
    if (gid < firstGid) {
        return nullptr;
    }
    std::uint32_t id = gid - firstGid;
    auto found = std::lower_bound(
        tileImages.begin(), tileImages.end(), id,
        [](const TMXTileImage& image, std::uint32_t wanted) { return image.id < wanted; });
    // lower_bound needs ascending ids and stops at the next higher one where there is a gap, hence
    // the equality test.
    return found != tileImages.end() && found->id == id ? &*found : nullptr;
}

int TMXTilesetInfo::pictureForGid(std::uint32_t gid) const {
    if (!holdsGid(gid)) {
        return -1;
    }
    if (isImageCollection()) {
        // holdsGid has already shown that the pointer is not null. The entry's position counts as
        // the offset because the pictures are listed in the same order.
        return firstPicture + int(tileImageForGid(gid) - tileImages.data());
    }
    return imageSource.empty() ? -1 : firstPicture;
}

int TMXTilesetInfo::columnsForWidth(float imageWidth) const {
    float step = tileSize.width + float(spacing);
    // n tiles have n - 1 gaps, so one spacing is added before dividing: 136 pixels with tiles of
    // 32, spacing 2 and margin 1 give 136 / 34 = 4.
    int count = int((imageWidth - 2.0f * float(margin) + float(spacing)) / step);
    return count > 0 ? count : 0;
}

Rect TMXTilesetInfo::rectForGid(std::uint32_t gid, Size imagePixels) const {
    if (isImageCollection()) {
        // A collection tile is its whole picture.
        return tileImageForGid(gid) ? Rect(Point(), imagePixels) : Rect();
    }
    int across = columns > 0 ? columns : columnsForWidth(imagePixels.width);
    if (across <= 0 || gid < firstGid) {
        return Rect();
    }
    // With 4 columns, 32-pixel tiles, spacing 2 and margin 1, index 5 is column 1 of row 1, at
    // (35, 35).
    std::uint32_t index = gid - firstGid;
    float x =
        float(margin) + float(index % std::uint32_t(across)) * (tileSize.width + float(spacing));
    float y =
        float(margin) + float(index / std::uint32_t(across)) * (tileSize.height + float(spacing));
    return Rect(x, y, tileSize.width, tileSize.height);
}

std::uint32_t TMXLayerInfo::gidAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= width || row >= height) {
        return 0;
    }
    return gids[std::size_t(row) * std::size_t(width) + std::size_t(column)];
}

std::uint32_t TMXLayerInfo::flagsAt(int column, int row) const {
    if (flags.empty() || column < 0 || row < 0 || column >= width || row >= height) {
        return 0;
    }
    return flags[std::size_t(row) * std::size_t(width) + std::size_t(column)];
}

const TMXObjectInfo* TMXObjectGroupInfo::objectNamed(std::string_view objectName) const {
    return firstNamed(objects, objectName);
}

std::unique_ptr<TMXMapInfo> TMXMapInfo::load(const std::string& file) {
    std::optional<std::string> text = FileUtils::shared().readFile(file);
    if (!text) {
        log("TMX: cannot read \"%s\"", file.c_str());
        return nullptr;
    }
    return parse(*text, file, TMXReader::folderOf(file));
}

std::unique_ptr<TMXMapInfo> TMXMapInfo::parse(std::string_view xml, const std::string& sourceName,
                                              const std::string& folder) {
    return TMXReader::read(xml, sourceName, folder);
}

const TMXLayerInfo* TMXMapInfo::layerNamed(std::string_view name) const {
    return firstNamed(layers_, name);
}

const TMXObjectGroupInfo* TMXMapInfo::objectGroupNamed(std::string_view name) const {
    return firstNamed(objectGroups_, name);
}

const TMXImageLayerInfo* TMXMapInfo::imageLayerNamed(std::string_view name) const {
    return firstNamed(imageLayers_, name);
}

const TMXTilesetInfo* TMXMapInfo::tilesetForGid(std::uint32_t gid) const {
    const TMXTilesetInfo* found = nullptr;
    for (const TMXTilesetInfo& tileset : tilesets_) {
        // Does not rely on the tilesets being sorted; of two with the same firstGid the later one
        // wins.
        if (tileset.firstGid <= gid && (!found || tileset.firstGid >= found->firstGid)) {
            found = &tileset;
        }
    }
    return found && found->holdsGid(gid) ? found : nullptr;
}

} // namespace platform
