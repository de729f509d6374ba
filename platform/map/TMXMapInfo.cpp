#include "platform/map/TMXMapInfo.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <pugixml.hpp>

#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/map/TMXDecoding.h"

namespace platform {

namespace {

// pugixml never loads a DTD nor expands declared entities: only the five predefined ones and
// character references, so a map file cannot pull in other files or blow up in memory.
constexpr unsigned kXmlOptions = pugi::parse_default;

std::string folderOf(const std::string& file) {
    std::size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

// A reference made inside a file, as a resource name: joined to that file's folder and tidied
// ("data/maps/../imgs/a.png" becomes "data/imgs/a.png"), absolute references kept.
std::string joinReference(const std::string& folder, const std::string& reference) {
    if (reference.empty() || reference.front() == '/') {
        return reference;
    }
    return std::filesystem::path(folder + reference).lexically_normal().generic_string();
}

struct Failure {
    std::string message;
};

// An integer attribute within [low, high]; `fallback` when absent and not required.
long long integerAttribute(const pugi::xml_node& node, const char* name, long long low,
                           long long high, std::optional<long long> fallback) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        if (fallback) {
            return *fallback;
        }
        throw Failure{std::string("<") + node.name() + "> has no " + name};
    }
    std::string_view text = attribute.value();
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        throw Failure{std::string("<") + node.name() + "> has a bad " + name + " \"" +
                      std::string(text) + "\""};
    }
    return value;
}

float numberAttribute(const pugi::xml_node& node, const char* name, float fallback) {
    pugi::xml_attribute attribute = node.attribute(name);
    return attribute ? attribute.as_float(fallback) : fallback;
}

} // namespace

class TMXReader {
public:
    TMXReader(std::string sourceName, std::string folder)
        : sourceName_(std::move(sourceName)), folder_(std::move(folder)) {}

    std::unique_ptr<TMXMapInfo> read(std::string_view xml) {
        try {
            auto map = std::make_unique<TMXMapInfo>();
            map->sourceName_ = sourceName_;
            readMap(xml, *map);
            reportUnknownTiles(*map);
            return map;
        } catch (const Failure& failure) {
            log("TMX: %s: %s", sourceName_.c_str(), failure.message.c_str());
            return nullptr;
        }
    }

private:
    void readMap(std::string_view xml, TMXMapInfo& map) {
        pugi::xml_document document;
        pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size(), kXmlOptions);
        if (!parsed) {
            throw Failure{std::string("not XML (") + parsed.description() + ")"};
        }
        pugi::xml_node root = document.child("map");
        if (!root) {
            throw Failure{"no <map>"};
        }
        std::string orientation = root.attribute("orientation").as_string("orthogonal");
        if (orientation != "orthogonal") {
            throw Failure{"orientation \"" + orientation + "\" is not supported"};
        }
        if (root.attribute("infinite").as_int(0) != 0) {
            throw Failure{"infinite maps are not supported"};
        }
        long long width = integerAttribute(root, "width", 1, kTMXMaxTilesPerLayer, {});
        long long height = integerAttribute(root, "height", 1, kTMXMaxTilesPerLayer, {});
        if (width * height > kTMXMaxTilesPerLayer) {
            throw Failure{"map of " + std::to_string(width) + " x " + std::to_string(height) +
                          " tiles is too large"};
        }
        map.mapSize_ = Size(float(width), float(height));
        map.tileSize_ = Size(float(integerAttribute(root, "tilewidth", 1, kTMXMaxTilePixels, {})),
                             float(integerAttribute(root, "tileheight", 1, kTMXMaxTilePixels, {})));

        long long tilesInMap = 0;
        for (pugi::xml_node child : root.children()) {
            std::string_view name = child.name();
            if (name == "tileset") {
                map.tilesets_.push_back(readTileset(child));
            } else if (name == "layer") {
                map.layers_.push_back(readLayer(child));
                tilesInMap += static_cast<long long>(map.layers_.back().gids.size());
                if (tilesInMap > kTMXMaxTilesInMap) {
                    throw Failure{"too many tiles in all layers together"};
                }
            }
        }
    }

    TMXTilesetInfo readTileset(const pugi::xml_node& node) {
        TMXTilesetInfo tileset;
        tileset.firstGid = static_cast<std::uint32_t>(
            integerAttribute(node, "firstgid", 1, ~kTMXFlagBits, std::optional<long long>(1)));
        pugi::xml_node description = node;
        std::string folder = folder_;
        pugi::xml_document external;
        if (pugi::xml_attribute source = node.attribute("source")) {
            std::string file = joinReference(folder_, source.value());
            std::optional<std::string> text = FileUtils::shared().readFile(file);
            if (!text) {
                throw Failure{"cannot read the tileset \"" + file + "\""};
            }
            pugi::xml_parse_result parsed =
                external.load_buffer(text->data(), text->size(), kXmlOptions);
            description = external.child("tileset");
            if (!parsed || !description) {
                throw Failure{"the tileset \"" + file + "\" is not a tileset"};
            }
            folder = folderOf(file);
        }
        tileset.name = description.attribute("name").as_string();
        tileset.tileSize =
            Size(float(integerAttribute(description, "tilewidth", 1, kTMXMaxTilePixels, {})),
                 float(integerAttribute(description, "tileheight", 1, kTMXMaxTilePixels, {})));
        const std::optional<long long> zero(0);
        tileset.spacing = int(integerAttribute(description, "spacing", 0, kTMXMaxTilePixels, zero));
        tileset.margin = int(integerAttribute(description, "margin", 0, kTMXMaxTilePixels, zero));
        tileset.tileCount =
            int(integerAttribute(description, "tilecount", 0, kTMXMaxTilesPerLayer, zero));
        tileset.columns =
            int(integerAttribute(description, "columns", 0, kTMXMaxTilesPerLayer, zero));
        if (pugi::xml_node image = description.child("image")) {
            tileset.imageSource = joinReference(folder, image.attribute("source").as_string());
            constexpr long long kMaxPicturePixels = 1 << 16;
            tileset.imageSize =
                Size(float(integerAttribute(image, "width", 0, kMaxPicturePixels, zero)),
                     float(integerAttribute(image, "height", 0, kMaxPicturePixels, zero)));
            if (tileset.columns == 0 && tileset.imageSize.width > 0) {
                tileset.columns = tileset.columnsForWidth(tileset.imageSize.width);
            }
            if (tileset.tileCount == 0 && tileset.columns > 0 && tileset.imageSize.height > 0) {
                float step = tileset.tileSize.height + float(tileset.spacing);
                int rows = int((tileset.imageSize.height - 2.0f * float(tileset.margin) +
                                float(tileset.spacing)) /
                               step);
                long long count = rows > 0 ? (long long)rows * tileset.columns : 0;
                tileset.tileCount = int(std::min<long long>(count, kTMXMaxTilesInMap));
            }
        }
        return tileset;
    }

    TMXLayerInfo readLayer(const pugi::xml_node& node) {
        TMXLayerInfo layer;
        layer.name = node.attribute("name").as_string();
        long long width = integerAttribute(node, "width", 1, kTMXMaxTilesPerLayer, {});
        long long height = integerAttribute(node, "height", 1, kTMXMaxTilesPerLayer, {});
        if (width * height > kTMXMaxTilesPerLayer) {
            throw Failure{"layer \"" + layer.name + "\" is too large"};
        }
        layer.width = int(width);
        layer.height = int(height);
        layer.visible = node.attribute("visible").as_int(1) != 0;
        layer.opacity = numberAttribute(node, "opacity", 1.0f);
        if (!(layer.opacity >= 0.0f && layer.opacity <= 1.0f)) {
            layer.opacity = 1.0f;
        }
        layer.offset =
            Point(numberAttribute(node, "offsetx", 0), numberAttribute(node, "offsety", 0));

        pugi::xml_node data = node.child("data");
        if (!data) {
            throw Failure{"layer \"" + layer.name + "\" has no <data>"};
        }
        std::vector<std::uint32_t> raw = readData(data, std::size_t(width * height), layer.name);
        layer.gids.resize(raw.size());
        for (std::size_t i = 0; i < raw.size(); ++i) {
            layer.gids[i] = raw[i] & ~kTMXFlagBits;
            if ((raw[i] & kTMXFlagBits) != 0) {
                if (layer.flags.empty()) {
                    layer.flags.resize(raw.size(), 0);
                }
                layer.flags[i] = raw[i] & kTMXFlagBits;
            }
        }
        return layer;
    }

    std::vector<std::uint32_t> readData(const pugi::xml_node& data, std::size_t count,
                                        const std::string& layerName) {
        std::string encoding = data.attribute("encoding").as_string();
        std::string compression = data.attribute("compression").as_string();
        auto broken = [&](const std::string& what) {
            return Failure{"layer \"" + layerName + "\": " + what};
        };
        if (data.child("chunk")) {
            throw broken("chunked data (infinite maps) is not supported");
        }
        if (encoding == "csv") {
            auto gids = tmx::gidsFromCsv(data.child_value(), count);
            if (!gids) {
                throw broken("the csv data does not hold " + std::to_string(count) + " tile ids");
            }
            return *gids;
        }
        if (encoding == "base64") {
            tmx::Compression kind = tmx::Compression::None;
            if (compression == "zlib") {
                kind = tmx::Compression::Zlib;
            } else if (compression == "gzip") {
                kind = tmx::Compression::Gzip;
            } else if (!compression.empty()) {
                throw broken("compression \"" + compression + "\" is not supported");
            }
            std::optional<std::string> bytes = tmx::decodeBase64(data.child_value());
            if (!bytes) {
                throw broken("the base64 data is broken");
            }
            std::optional<std::string> plain = tmx::inflateExactly(*bytes, kind, count * 4);
            if (!plain) {
                throw broken(kind == tmx::Compression::None
                                 ? "the data does not hold " + std::to_string(count) + " tile ids"
                                 : "the " + compression + " data is broken or does not hold " +
                                       std::to_string(count) + " tile ids");
            }
            return tmx::gidsFromBytes(*plain);
        }
        if (!encoding.empty()) {
            throw broken("encoding \"" + encoding + "\" is not supported");
        }
        // The oldest form: one <tile gid="..."/> per tile.
        std::vector<std::uint32_t> gids;
        for (pugi::xml_node tile : data.children("tile")) {
            if (gids.size() == count) {
                throw broken("more <tile> elements than the layer has tiles");
            }
            gids.push_back(static_cast<std::uint32_t>(
                integerAttribute(tile, "gid", 0, 0xFFFFFFFFLL, std::optional<long long>(0))));
        }
        if (gids.size() != count) {
            throw broken("the data does not hold " + std::to_string(count) + " tile ids");
        }
        return gids;
    }

    // A tile id no tileset holds is kept (the layer still holds a tile there) but cannot be
    // drawn; say so once per layer.
    void reportUnknownTiles(const TMXMapInfo& map) const {
        for (const TMXLayerInfo& layer : map.layers_) {
            for (std::size_t i = 0; i < layer.gids.size(); ++i) {
                std::uint32_t gid = layer.gids[i];
                if (gid != 0 && !map.tilesetForGid(gid)) {
                    log("TMX: %s: layer \"%s\" has tile id %u at (%d, %d), outside every tileset",
                        sourceName_.c_str(), layer.name.c_str(), gid,
                        int(i % std::size_t(layer.width)), int(i / std::size_t(layer.width)));
                    break;
                }
            }
        }
    }

    std::string sourceName_;
    std::string folder_;
};

int TMXTilesetInfo::columnsForWidth(float imageWidth) const {
    float step = tileSize.width + float(spacing);
    int count = int((imageWidth - 2.0f * float(margin) + float(spacing)) / step);
    return count > 0 ? count : 0;
}

Rect TMXTilesetInfo::rectForGid(std::uint32_t gid, Size imagePixels) const {
    int across = columns > 0 ? columns : columnsForWidth(imagePixels.width);
    if (across <= 0 || gid < firstGid) {
        return Rect();
    }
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

std::unique_ptr<TMXMapInfo> TMXMapInfo::load(const std::string& file) {
    std::optional<std::string> text = FileUtils::shared().readFile(file);
    if (!text) {
        log("TMX: cannot read \"%s\"", file.c_str());
        return nullptr;
    }
    return parse(*text, file, folderOf(file));
}

std::unique_ptr<TMXMapInfo> TMXMapInfo::parse(std::string_view xml, const std::string& sourceName,
                                              const std::string& folder) {
    return TMXReader(sourceName, folder).read(xml);
}

const TMXLayerInfo* TMXMapInfo::layerNamed(std::string_view name) const {
    for (const TMXLayerInfo& layer : layers_) {
        if (layer.name == name) {
            return &layer;
        }
    }
    return nullptr;
}

const TMXTilesetInfo* TMXMapInfo::tilesetForGid(std::uint32_t gid) const {
    const TMXTilesetInfo* found = nullptr;
    for (const TMXTilesetInfo& tileset : tilesets_) {
        if (tileset.firstGid <= gid && (!found || tileset.firstGid >= found->firstGid)) {
            found = &tileset;
        }
    }
    if (found && found->tileCount > 0 && gid - found->firstGid >= std::uint32_t(found->tileCount)) {
        return nullptr;
    }
    return found;
}

} // namespace platform
