/*
 * Turns lists of tile ids into the text of small TMX maps for the tests. Ids go through
 * little-endian packing, then optional compression, then base64, and end up inside a data element;
 * CSV and XML tiles skip the binary steps. Two such elements and a tileset are then joined into a
 * whole map. A compressor that fails throws, so a test never continues with a damaged fixture.
 */
#include "TmxFixtures.h"

#include <stdexcept>
#include <zlib.h>
#include <zstd.h>

namespace tmx_fixtures {

std::string base64(const std::string& bytes) {
    static const char* alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Declared outside the loop because its final value marks the first byte that didn't fit into
    // a group of three.
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts to unsigned char matter: where char is signed, a byte of 0x80 or more would
        // otherwise be sign-extended and spoil the higher bits of the group.
        unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 |
                     (unsigned char)bytes[i + 2];
        out += alphabet[v >> 18 & 63];
        out += alphabet[v >> 12 & 63];
        out += alphabet[v >> 6 & 63];
        out += alphabet[v & 63];
    }
    // One byte left over fills two digits and two padding signs: the byte 1 becomes 0x010000,
    // whose digits 0 and 16 give "AQ==".
    if (i + 1 == bytes.size()) {
        unsigned v = (unsigned char)bytes[i] << 16;
        out += alphabet[v >> 18 & 63];
        out += alphabet[v >> 12 & 63];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8;
        out += alphabet[v >> 18 & 63];
        out += alphabet[v >> 12 & 63];
        out += alphabet[v >> 6 & 63];
        out += '=';
    }
    return out;
}

namespace {

// Compresses everything in one call. The caller's windowBits choose the wrapper around the deflate
// data as well as the window size.
std::string deflateWith(const std::string& bytes, int windowBits) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw std::runtime_error("deflateInit2");
    }
    // Sized from zlib's upper bound with some room to spare, since the single Z_FINISH call below
    // must reach the end of the stream without a second buffer.
    std::string out(deflateBound(&stream, bytes.size()) + 32, '\0');
    stream.next_in = (Bytef*)bytes.data();
    stream.avail_in = (uInt)bytes.size();
    stream.next_out = (Bytef*)out.data();
    stream.avail_out = (uInt)out.size();
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) {
        throw std::runtime_error("deflate");
    }
    // Cuts the unused tail off, which would otherwise follow the stream as zero bytes.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

} // namespace

std::string zlibCompress(const std::string& bytes) {
    return deflateWith(bytes, 15);
}

std::string gzipCompress(const std::string& bytes) {
    // Adding 16 to the window size makes zlib write a gzip header and trailer instead of its own.
    return deflateWith(bytes, 15 + 16);
}

std::string zstdCompress(const std::string& bytes) {
    // With the worst-case size reserved, the compressor can't run out of space; the buffer is cut
    // to the real size below.
    std::string out(ZSTD_compressBound(bytes.size()), '\0');
    std::size_t size = ZSTD_compress(out.data(), out.size(), bytes.data(), bytes.size(), 3);
    if (ZSTD_isError(size)) {
        throw std::runtime_error("ZSTD_compress");
    }
    out.resize(size);
    return out;
}

std::string littleEndian(const std::vector<std::uint32_t>& gids) {
    std::string out;
    for (std::uint32_t gid : gids) {
        for (int k = 0; k < 4; ++k) {
            // Lowest byte first, independent of the machine's byte order: 0x80000002 becomes 02 00
            // 00 80, which keeps the flip bits in the last byte.
            out += char(gid >> (8 * k) & 0xFF);
        }
    }
    return out;
}

std::string dataElement(Encoding encoding, const std::vector<std::uint32_t>& gids) {
    switch (encoding) {
    case Encoding::Csv: {
        std::string csv = "\n";
        for (std::size_t i = 0; i < gids.size(); ++i) {
            csv += std::to_string(gids[i]);
            // Breaks the line after every fourth id, whatever the layer's width, and leaves no
            // comma after the last one. Twelve ids give three lines.
            csv += i + 1 < gids.size() ? (i % 4 == 3 ? ",\n" : ",") : "\n";
        }
        return "<data encoding=\"csv\">" + csv + "</data>";
    }
    case Encoding::Base64:
        return "<data encoding=\"base64\">\n   " + base64(littleEndian(gids)) + "\n  </data>";
    case Encoding::Base64Zlib:
        return "<data encoding=\"base64\" compression=\"zlib\">\n   " +
               base64(zlibCompress(littleEndian(gids))) + "\n  </data>";
    case Encoding::Base64Gzip:
        return "<data encoding=\"base64\" compression=\"gzip\">\n   " +
               base64(gzipCompress(littleEndian(gids))) + "\n  </data>";
    case Encoding::Base64Zstd:
        return "<data encoding=\"base64\" compression=\"zstd\">\n   " +
               base64(zstdCompress(littleEndian(gids))) + "\n  </data>";
    case Encoding::XmlTiles: {
        std::string tiles = "<data>";
        for (std::uint32_t gid : gids) {
            tiles += "<tile gid=\"" + std::to_string(gid) + "\"/>";
        }
        return tiles + "</data>";
    }
    }
    return {};
}

std::string embeddedTileset() {
    return R"(<tileset firstgid="1" name="ground" tilewidth="128" tileheight="128" tilecount="4" columns="2">
  <image source="tiles.png" width="256" height="256"/>
 </tileset>)";
}

std::string map(const std::string& buildData, const std::string& routeData,
                const std::string& tilesetElement) {
    // An empty tileset argument, the default, selects the embedded tileset. Both layers are
    // declared as 4 x 3, so intact data must hold 12 ids.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.2" tiledversion="1.3.1" orientation="orthogonal" renderorder="right-down" width="4" height="3" tilewidth="128" tileheight="128" infinite="0" nextlayerid="3" nextobjectid="1">
 )" + (tilesetElement.empty() ? embeddedTileset() : tilesetElement) +
           R"(
 <layer id="1" name="build" width="4" height="3">
  )" + buildData +
           R"(
 </layer>
 <layer id="2" name="route" width="4" height="3">
  )" + routeData +
           R"(
 </layer>
</map>
)";
}

std::vector<std::uint32_t> routeGids() {
    // Entry 5, column 1 of row 1, carries the horizontal flip bit.
    return {1, 1, 0, 0, 0, 2 | 0x80000000u, 0, 0, 0, 3, 4, 4};
}

std::vector<std::uint32_t> routeGidsMasked() {
    // Must match routeGids entry for entry, apart from the flip bit.
    return {1, 1, 0, 0, 0, 2, 0, 0, 0, 3, 4, 4};
}

std::vector<std::uint32_t> buildGids() {
    return {0, 0, 4, 0, 3, 0, 0, 0, 0, 0, 0, 1};
}

} // namespace tmx_fixtures
