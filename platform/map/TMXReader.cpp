/*
 * Turns the XML text of a map into a filled TMXMapInfo, or into null and a log line.
 * TMXReader::read runs a DocumentReader, which checks the map element, reads the tilesets and then
 * walks the layers, recursing into group folders and handing visibility, opacity and offset down.
 * Results gather in one MapParts, while totals of tiles, objects and pictures are kept across the
 * whole document. Bad input is reported by throwing a Failure, which read catches, so no
 * half-filled map gets out. Afterwards the layers are searched for tile ids that no tileset holds,
 * which are logged but not refused.
 */
#include "platform/map/TMXReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <pugixml.hpp>

#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/map/TMXDecoding.h"
#include "platform/map/TMXMapInfo.h"

namespace platform {

namespace {

// pugixml never loads a DTD nor expands declared entities: only the five predefined ones and
// character references, so a map file cannot pull in other files or blow up in memory.
constexpr unsigned kXmlOptions = pugi::parse_default;

// Offsets and object places further out than this are no designer's doing; refusing them keeps
// every later conversion of a drawing position within range.
constexpr float kMaxPixelOffset = 1'000'000.0f;
// The largest picture width or height a file may state. It keeps the row and column counts worked
// out from those sizes within int.
constexpr long long kMaxPicturePixels = 1 << 16;

// A reference made inside a file, as a resource name: joined to that file's folder and tidied
// ("data/maps/../imgs/a.png" becomes "data/imgs/a.png"), absolute references kept.
std::string joinReference(const std::string& folder, const std::string& reference) {
    // An empty reference must stay empty: joined, it would become the folder itself, and a missing
    // picture would look like a named one.
    if (reference.empty() || reference.front() == '/') {
        return reference;
    }
    // This is plain concatenation, so the folder must be empty or end in a slash, as folderOf
    // returns it.
    return std::filesystem::path(folder + reference).lexically_normal().generic_string();
}

// Thrown by the helpers below to abandon the whole document. The message leaves out the map's name
// because TMXReader::read puts it in front when logging.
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
    // The whole text must be consumed, so "12px", "1.5" and an empty value are refused, as are
    // numbers that overflow. The fallback stands in only for a missing attribute, not for a bad
    // one.
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        throw Failure{std::string("<") + node.name() + "> has a bad " + name + " \"" +
                      std::string(text) + "\""};
    }
    return value;
}

// A decimal attribute (fractions allowed) within [-limit, limit]; `fallback` when absent.
float numberAttribute(const pugi::xml_node& node, const char* name, float fallback,
                      float limit = kMaxPixelOffset) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        return fallback;
    }
    float value = attribute.as_float(fallback);
    // NaN compares false with the limit and would slip through without the separate finite test.
    if (!std::isfinite(value) || std::fabs(value) > limit) {
        throw Failure{std::string("<") + node.name() + "> has a bad " + name + " \"" +
                      attribute.value() + "\""};
    }
    return value;
}

TMXProperties readProperties(const pugi::xml_node& node) {
    TMXProperties properties;
    for (pugi::xml_node property : node.child("properties").children("property")) {
        // Multi-line strings are written as the element's text instead of a value attribute.
        pugi::xml_attribute value = property.attribute("value");
        // emplace leaves an existing key alone, so the first of two properties with the same name
        // is kept.
        properties.emplace(property.attribute("name").as_string(),
                           value ? value.as_string() : property.child_value());
    }
    return properties;
}

// What a group folder hands down to everything in it.
struct Inherited {
    // These defaults change nothing when combined, so the map's root can start from a plain
    // Inherited.
    bool visible = true;
    float opacity = 1.0f;
    Point offset;
};

// Holds the results while the document is read. TMXMapInfo lets only TMXReader at its private
// fields, so DocumentReader fills this instead and TMXReader::read moves it over at the end.
struct MapParts {
    Size mapSize;
    Size tileSize;
    std::vector<TMXTilesetInfo> tilesets;
    std::vector<TMXLayerInfo> layers;
    std::vector<TMXObjectGroupInfo> objectGroups;
    std::vector<TMXImageLayerInfo> imageLayers;
    std::vector<std::string> pictureSources;
};

// Reads one document and is then spent: read moves parts_ out, and the totals are not reset. It
// keeps only a reference to the folder string, which must outlive it.
class DocumentReader {
public:
    explicit DocumentReader(const std::string& folder) : folder_(folder) {}

    MapParts read(std::string_view xml) {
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
        // Each side is at most 2^22, so the product is at most 2^44 and fits long long. Two sides
        // that pass on their own can still fail here: 4096 x 2048 is 2^23 tiles.
        if (width * height > kTMXMaxTilesPerLayer) {
            throw Failure{"map of " + std::to_string(width) + " x " + std::to_string(height) +
                          " tiles is too large"};
        }
        parts_.mapSize = Size(float(width), float(height));
        parts_.tileSize =
            Size(float(integerAttribute(root, "tilewidth", 1, kTMXMaxTilePixels, {})),
                 float(integerAttribute(root, "tileheight", 1, kTMXMaxTilePixels, {})));
        for (pugi::xml_node child : root.children("tileset")) {
            parts_.tilesets.push_back(readTileset(child));
        }
        readLayers(root, Inherited{}, 0);
        // A member is not moved implicitly on return; without std::move all the vectors would be
        // copied.
        return std::move(parts_);
    }

private:
    // The layers of the map or of a group folder, in document order.
    void readLayers(const pugi::xml_node& parent, const Inherited& inherited, int depth) {
        for (pugi::xml_node child : parent.children()) {
            std::string_view name = child.name();
            if (name == "layer") {
                readLayer(child, inherited);
            } else if (name == "objectgroup") {
                readObjectGroup(child, inherited);
            } else if (name == "imagelayer") {
                readImageLayer(child, inherited);
            } else if (name == "group") {
                // The map's own children are at depth 0, so 64 nested folders pass and a 65th
                // fails. This bounds the recursion.
                if (depth >= kTMXMaxGroupDepth) {
                    throw Failure{"group folders nested deeper than " +
                                  std::to_string(kTMXMaxGroupDepth)};
                }
                readLayers(child, combined(child, inherited), depth + 1);
            }
        }
    }

    static Inherited combined(const pugi::xml_node& node, const Inherited& inherited) {
        Inherited own;
        own.visible = inherited.visible && node.attribute("visible").as_int(1) != 0;
        float opacity = node.attribute("opacity").as_float(1.0f);
        // Written as a negated range so that NaN falls back to 1 too. An opacity outside 0 to 1 is
        // replaced, whereas a bad offset below refuses the map.
        if (!(opacity >= 0.0f && opacity <= 1.0f)) {
            opacity = 1.0f;
        }
        // Opacities multiply on the way down: 0.5 inside 0.5 gives 0.25. Offsets add up, and one
        // hidden folder hides everything in it.
        own.opacity = inherited.opacity * opacity;
        own.offset = Point(inherited.offset.x + numberAttribute(node, "offsetx", 0),
                           inherited.offset.y + numberAttribute(node, "offsety", 0));
        return own;
    }

    void addPicture(const std::string& source) {
        if (parts_.pictureSources.size() >= std::size_t(kTMXMaxPictures)) {
            throw Failure{"more than " + std::to_string(kTMXMaxPictures) + " tileset pictures"};
        }
        parts_.pictureSources.push_back(source);
    }

    static Size imageSize(const pugi::xml_node& image) {
        const std::optional<long long> zero(0);
        return Size(float(integerAttribute(image, "width", 0, kMaxPicturePixels, zero)),
                    float(integerAttribute(image, "height", 0, kMaxPicturePixels, zero)));
    }

    TMXTilesetInfo readTileset(const pugi::xml_node& node) {
        TMXTilesetInfo tileset;
        // The first id comes from the map's own element even when the tileset is external, so it
        // is read from node and not from description. The upper bound keeps the flag bits clear.
        tileset.firstGid = static_cast<std::uint32_t>(
            integerAttribute(node, "firstgid", 1, ~kTMXFlagBits, std::optional<long long>(1)));
        pugi::xml_node description = node;
        std::string folder = folder_;
        // Declared at this level because description may become a handle into this document, which
        // must then live until the end of the method.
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
            // Pictures of an external tileset are relative to that file, not to the map. If a map
            // in "maps/" names "sets/a.tsx", its pictures are looked up from "maps/sets/".
            folder = TMXReader::folderOf(file);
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
        if (pugi::xml_node offset = description.child("tileoffset")) {
            tileset.tileOffset = Point(
                float(integerAttribute(offset, "x", -kTMXMaxTilePixels, kTMXMaxTilePixels, zero)),
                float(integerAttribute(offset, "y", -kTMXMaxTilePixels, kTMXMaxTilePixels, zero)));
        }
        // Must be taken before this tileset adds a picture, since it is the index the next one
        // will get. With three pictures already listed, the tileset starts at 3.
        tileset.firstPicture = int(parts_.pictureSources.size());
        if (pugi::xml_node image = description.child("image")) {
            tileset.imageSource = joinReference(folder, image.attribute("source").as_string());
            tileset.imageSize = imageSize(image);
            // A written column count wins; it is worked out only when it is 0. This has to come
            // before the tile count, which is derived from the columns.
            if (tileset.columns == 0 && tileset.imageSize.width > 0) {
                tileset.columns = tileset.columnsForWidth(tileset.imageSize.width);
            }
            if (tileset.tileCount == 0 && tileset.columns > 0 && tileset.imageSize.height > 0) {
                float step = tileset.tileSize.height + float(tileset.spacing);
                int rows = int((tileset.imageSize.height - 2.0f * float(tileset.margin) +
                                float(tileset.spacing)) /
                               step);
                // Multiplied as long long and capped before narrowing, because many rows times a
                // large written column count can exceed int.
                long long count = rows > 0 ? (long long)rows * tileset.columns : 0;
                tileset.tileCount = int(std::min<long long>(count, kTMXMaxTilesInMap));
            }
            // A picture without a source gets no slot in the list, and pictureForGid then answers
            // -1 for this tileset.
            if (!tileset.imageSource.empty()) {
                addPicture(tileset.imageSource);
            }
        } else {
            readTileImages(description, folder, tileset);
        }
        return tileset;
    }

    // An image collection: every <tile> with its own <image>.
    void readTileImages(const pugi::xml_node& description, const std::string& folder,
                        TMXTilesetInfo& tileset) {
        // Keeps firstGid + id within the 28 bits below the flags. firstGid was bounded by the same
        // mask, so the subtraction cannot wrap.
        const long long highestId = (long long)(~kTMXFlagBits - tileset.firstGid);
        for (pugi::xml_node tile : description.children("tile")) {
            pugi::xml_node image = tile.child("image");
            if (!image) {
                continue;
            }
            TMXTileImage entry;
            entry.id = std::uint32_t(integerAttribute(tile, "id", 0, highestId, {}));
            entry.source = joinReference(folder, image.attribute("source").as_string());
            entry.size = imageSize(image);
            tileset.tileImages.push_back(std::move(entry));
        }
        auto byId = [](const TMXTileImage& a, const TMXTileImage& b) { return a.id < b.id; };
        // tileImageForGid does a binary search and needs ascending ids without repeats. The stable
        // sort keeps equal ids in document order and std::unique keeps the first of each run, so
        // the tile written first wins.
        std::stable_sort(tileset.tileImages.begin(), tileset.tileImages.end(), byId);
        auto sameId = [](const TMXTileImage& a, const TMXTileImage& b) { return a.id == b.id; };
        tileset.tileImages.erase(
            std::unique(tileset.tileImages.begin(), tileset.tileImages.end(), sameId),
            tileset.tileImages.end());
        // Runs after sorting and removing duplicates, so that picture firstPicture + i belongs to
        // tileImages[i], as pictureForGid assumes. Each entry takes its own slot, even when two
        // share a source; merging them would shift the later indices.
        for (const TMXTileImage& entry : tileset.tileImages) {
            addPicture(entry.source);
        }
    }

    // Name, visibility, opacity and offset, the group folders' combined in.
    template <class Info>
    void readCommon(const pugi::xml_node& node, const Inherited& inherited, Info& info) {
        info.name = node.attribute("name").as_string();
        Inherited own = combined(node, inherited);
        info.visible = own.visible;
        info.opacity = own.opacity;
        info.offset = own.offset;
    }

    void readLayer(const pugi::xml_node& node, const Inherited& inherited) {
        TMXLayerInfo layer;
        readCommon(node, inherited, layer);
        long long width = integerAttribute(node, "width", 1, kTMXMaxTilesPerLayer, {});
        long long height = integerAttribute(node, "height", 1, kTMXMaxTilesPerLayer, {});
        if (width * height > kTMXMaxTilesPerLayer) {
            throw Failure{"layer \"" + layer.name + "\" is too large"};
        }
        // Added up and tested before the data is decoded, so that many layers, each within its own
        // limit, are refused before their ids are allocated.
        tilesInMap_ += width * height;
        if (tilesInMap_ > kTMXMaxTilesInMap) {
            throw Failure{"too many tiles in all layers together"};
        }
        layer.width = int(width);
        layer.height = int(height);

        pugi::xml_node data = node.child("data");
        if (!data) {
            throw Failure{"layer \"" + layer.name + "\" has no <data>"};
        }
        layer.gids = readData(data, std::size_t(width * height), layer.name);
        for (std::size_t i = 0; i < layer.gids.size(); ++i) {
            // Ids arrive with their flag bits still in place and are split here: 0x80000005
            // becomes id 5 with flag 0x80000000. The flags vector is created at the first flagged
            // tile, zero for the others, and stays empty if there is none, which flagsAt reads as
            // no flags.
            if ((layer.gids[i] & kTMXFlagBits) != 0) {
                if (layer.flags.empty()) {
                    layer.flags.resize(layer.gids.size(), 0);
                }
                layer.flags[i] = layer.gids[i] & kTMXFlagBits;
                layer.gids[i] &= ~kTMXFlagBits;
            }
        }
        parts_.layers.push_back(std::move(layer));
    }

    void readObjectGroup(const pugi::xml_node& node, const Inherited& inherited) {
        TMXObjectGroupInfo group;
        readCommon(node, inherited, group);
        group.properties = readProperties(node);
        for (pugi::xml_node element : node.children("object")) {
            // The count runs over all groups of the map, not just this one. The 65536th object
            // still passes and the next one is refused.
            if (++objects_ > kTMXMaxObjects) {
                throw Failure{"more than " + std::to_string(kTMXMaxObjects) + " objects"};
            }
            TMXObjectInfo object;
            object.id =
                int(integerAttribute(element, "id", 0, 0x7FFFFFFF, std::optional<long long>(0)));
            object.name = element.attribute("name").as_string();
            // Later versions of the editor call the type "class".
            object.type = element.attribute("type").as_string(element.attribute("class").value());
            object.position =
                Point(numberAttribute(element, "x", 0), numberAttribute(element, "y", 0));
            object.size =
                Size(numberAttribute(element, "width", 0), numberAttribute(element, "height", 0));
            object.properties = readProperties(element);
            group.objects.push_back(std::move(object));
        }
        parts_.objectGroups.push_back(std::move(group));
    }

    void readImageLayer(const pugi::xml_node& node, const Inherited& inherited) {
        TMXImageLayerInfo layer;
        readCommon(node, inherited, layer);
        layer.properties = readProperties(node);
        if (pugi::xml_node image = node.child("image")) {
            // An image layer is written in the map file itself, so the map's folder is the base.
            // Its picture is not added to pictureSources, whose indices belong to the tilesets.
            layer.imageSource = joinReference(folder_, image.attribute("source").as_string());
            layer.imageSize = imageSize(image);
        }
        parts_.imageLayers.push_back(std::move(layer));
    }

    // Decodes the ids from csv, from base64 with optional compression, or from plain tile
    // elements. The result must hold exactly count ids, because gidAt computes an index from the
    // layer's width and height without looking at the vector's length.
    std::vector<std::uint32_t> readData(const pugi::xml_node& data, std::size_t count,
                                        const std::string& layerName) {
        std::string encoding = data.attribute("encoding").as_string();
        std::string compression = data.attribute("compression").as_string();
        auto broken = [&](const std::string& what) {
            return Failure{"layer \"" + layerName + "\": " + what};
        };
        // Tested separately from the map's infinite attribute, since a layer may contain chunks
        // even when that attribute is absent.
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
            } else if (compression == "zstd") {
                kind = tmx::Compression::Zstd;
            } else if (!compression.empty()) {
                throw broken("compression \"" + compression + "\" is not supported");
            }
            std::optional<std::string> bytes = tmx::decodeBase64(data.child_value());
            if (!bytes) {
                throw broken("the base64 data is broken");
            }
            // An id takes four bytes, so the size is known in advance: a 10 x 10 layer must give
            // 400 bytes. With count at most 2^22 this stays within 16 MiB.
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
            // Tested before adding, so surplus elements stop the loop at once; too few are caught
            // after it.
            if (gids.size() == count) {
                throw broken("more <tile> elements than the layer has tiles");
            }
            // The full 32-bit range is allowed because the flag bits are still in the id. An
            // element without a gid counts as 0, an empty cell.
            gids.push_back(static_cast<std::uint32_t>(
                integerAttribute(tile, "gid", 0, 0xFFFFFFFFLL, std::optional<long long>(0))));
        }
        if (gids.size() != count) {
            throw broken("the data does not hold " + std::to_string(count) + " tile ids");
        }
        return gids;
    }

    const std::string& folder_;
    MapParts parts_;
    // Running totals over every layer and object group, including those inside folders, which is
    // why they are members and not locals of the recursive walk.
    long long tilesInMap_ = 0;
    long long objects_ = 0;
};

} // namespace

std::unique_ptr<TMXMapInfo> TMXReader::read(std::string_view xml, const std::string& sourceName,
                                            const std::string& folder) {
    auto map = std::make_unique<TMXMapInfo>();
    try {
        // The map is filled only after the whole document has been read. Only Failure is caught
        // below; other exceptions, such as a failed allocation, pass on to the caller.
        MapParts parts = DocumentReader(folder).read(xml);
        map->sourceName_ = sourceName;
        map->mapSize_ = parts.mapSize;
        map->tileSize_ = parts.tileSize;
        map->tilesets_ = std::move(parts.tilesets);
        map->layers_ = std::move(parts.layers);
        map->objectGroups_ = std::move(parts.objectGroups);
        map->imageLayers_ = std::move(parts.imageLayers);
        map->pictureSources_ = std::move(parts.pictureSources);
    } catch (const Failure& failure) {
        log("TMX: %s: %s", sourceName.c_str(), failure.message.c_str());
        return nullptr;
    }
    // A tile id no tileset holds is kept (the layer still holds a tile there) but cannot be
    // drawn; say so once per layer.
    for (const TMXLayerInfo& layer : map->getLayers()) {
        std::uint32_t held = 0; // the last id found in a tileset: runs of one id are common
        for (std::size_t i = 0; i < layer.gids.size(); ++i) {
            std::uint32_t gid = layer.gids[i];
            // 0 is an empty cell that no tileset holds, so it must be skipped or it would be
            // reported.
            if (gid == 0 || gid == held) {
                continue;
            }
            if (map->tilesetForGid(gid)) {
                held = gid;
            } else {
                // The index is turned back into a cell: 23 in a layer 10 tiles wide is column 3,
                // row 2. readLayer requires a width of at least 1, so this never divides by zero.
                log("TMX: %s: layer \"%s\" has tile id %u at (%d, %d), outside every tileset",
                    sourceName.c_str(), layer.name.c_str(), gid, int(i % std::size_t(layer.width)),
                    int(i / std::size_t(layer.width)));
                break;
            }
        }
    }
    return map;
}

std::string TMXReader::folderOf(const std::string& file) {
    std::size_t slash = file.find_last_of('/');
    // The slash is kept so that a reference can be appended directly: "maps/a.tmx" gives "maps/",
    // and a name without a folder gives an empty string.
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

} // namespace platform
