#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tmx_fixtures {

// Small TMX maps written the way the Tiled editor writes them, in each layer-data encoding.
enum class Encoding { Csv, Base64, Base64Zlib, Base64Gzip, Base64Zstd, XmlTiles };

std::string base64(const std::string& bytes);
std::string zlibCompress(const std::string& bytes);
std::string gzipCompress(const std::string& bytes);
std::string zstdCompress(const std::string& bytes);
std::string littleEndian(const std::vector<std::uint32_t>& gids);

// The <data> element of a layer holding `gids`.
std::string dataElement(Encoding encoding, const std::vector<std::uint32_t>& gids);

// A 4 x 3 map of 128-pixel tiles with an embedded 2 x 2 tileset (firstgid 1, picture
// "tiles.png" 256 x 256), and the layers "build" and "route" holding the given data.
std::string map(const std::string& buildData, const std::string& routeData,
                const std::string& tilesetElement = "");
std::string embeddedTileset();

// The ids of the fixture's "route" layer (row 0 first); one carries a flip bit.
std::vector<std::uint32_t> routeGids();
std::vector<std::uint32_t> routeGidsMasked();
std::vector<std::uint32_t> buildGids();

} // namespace tmx_fixtures
