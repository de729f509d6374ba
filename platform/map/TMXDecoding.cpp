/*
 * Turns the stored contents of a tile layer into 32-bit tile ids. Base64 text becomes bytes in
 * decodeBase64, inflateExactly unpacks those to a size known beforehand, and gidsFromBytes joins
 * them into ids, while comma-separated text needs only gidsFromCsv. The steps share nothing but
 * constants, so each can be called alone. A step that refuses its input returns an empty optional,
 * not a partial result.
 */
#include "platform/map/TMXDecoding.h"

#include <array>
#include <cctype>
#include <limits>
#include <memory>
#include <zlib.h>
#include <zstd.h>

namespace platform::tmx {

namespace {

constexpr int kZlibWindowBits = 15;
// Adding 16 to the window bits tells zlib to expect a gzip header and trailer instead of zlib's
// own.
constexpr int kGzipWindowBits = 15 + 16;
// The largest window a zstd frame may ask for (16 MB, one layer of 2048 x 2048 ids), so that a
// hostile header cannot make the decoder reserve more.
constexpr int kZstdWindowLogMax = 24;

constexpr std::array<std::int8_t, 256> base64Table() {
    std::array<std::int8_t, 256> table{};
    for (auto& entry : table) {
        // Zero is the value of 'A', so bytes outside the alphabet need a mark of their own. '='
        // keeps -1 too, which is why the decoder handles it before the lookup.
        entry = -1;
    }
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) {
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
    }
    return table;
}

bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

std::optional<std::string> zstdExactly(std::string_view compressed, std::size_t expectedSize) {
    std::unique_ptr<ZSTD_DStream, decltype(&ZSTD_freeDStream)> stream(ZSTD_createDStream(),
                                                                      ZSTD_freeDStream);
    if (!stream || ZSTD_isError(ZSTD_DCtx_setParameter(stream.get(), ZSTD_d_windowLogMax,
                                                       kZstdWindowLogMax))) {
        return std::nullopt;
    }
    // One spare byte: if the stream fills it, it held more than it should.
    std::string out(expectedSize + 1, '\0');
    ZSTD_inBuffer input{compressed.data(), compressed.size(), 0};
    ZSTD_outBuffer output{out.data(), out.size(), 0};
    std::size_t status = 1;
    // One call may stop before all input is used, for instance at the end of a frame with another
    // behind it. The loop ends when a frame and the input finish together, the output is full, or
    // a call moves neither position; without that last test a truncated stream would loop forever.
    while (output.pos < output.size) {
        std::size_t read = input.pos;
        std::size_t written = output.pos;
        status = ZSTD_decompressStream(stream.get(), &output, &input);
        if (ZSTD_isError(status)) {
            return std::nullopt;
        }
        if ((status == 0 && input.pos == input.size) ||
            (input.pos == read && output.pos == written)) {
            break;
        }
    }
    // Status 0 is a frame decoded to its end; anything else is a stream cut short.
    if (status != 0 || input.pos != input.size || output.pos != expectedSize) {
        return std::nullopt;
    }
    out.resize(expectedSize);
    return out;
}

} // namespace

std::optional<std::string> decodeBase64(std::string_view text) {
    static constexpr auto table = base64Table();
    std::string out;
    out.reserve(text.size() / 4 * 3);
    // The low `bits` bits are those not yet written out. For "TW" (19, 22) the accumulator is 19 *
    // 64 + 22 = 1238 with 12 bits; shifting by 4 gives 77, 'M', and 4 bits wait for the next
    // symbol.
    std::uint32_t accumulator = 0;
    int bits = 0;
    int symbols = 0;
    int padding = 0;
    for (char c : text) {
        if (isSpace(c)) {
            continue;
        }
        if (c == '=') {
            ++padding;
            ++symbols;
            continue;
        }
        // NOLINTNEXTLINE(bugprone-signed-char-misuse): -1 marks a byte outside the alphabet.
        int value = table[static_cast<unsigned char>(c)];
        if (value < 0 || padding > 0) {
            return std::nullopt;
        }
        ++symbols;
        accumulator = (accumulator << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((accumulator >> bits) & 0xFF));
        }
    }
    // Padding counts as symbols, so "TQ==" passes and gives one byte, while "TQ" and "T===" are
    // refused. Empty text is valid and gives an empty string.
    if (symbols % 4 != 0 || padding > 2) {
        return std::nullopt;
    }
    return out;
}

std::optional<std::string> inflateExactly(std::string_view compressed, Compression compression,
                                          std::size_t expectedSize) {
    if (compression == Compression::None) {
        if (compressed.size() != expectedSize) {
            return std::nullopt;
        }
        return std::string(compressed);
    }
    if (compression == Compression::Zstd) {
        return zstdExactly(compressed, expectedSize);
    }
    // zlib counts its buffers in uInt. The expected size must stay below the maximum, since the
    // spare byte added to it would otherwise wrap to 0.
    if (compressed.size() > std::numeric_limits<uInt>::max() ||
        expectedSize >= std::numeric_limits<uInt>::max()) {
        return std::nullopt;
    }
    // Zeroed allocator fields make zlib use its default allocation functions.
    z_stream stream{};
    int windowBits = compression == Compression::Gzip ? kGzipWindowBits : kZlibWindowBits;
    if (inflateInit2(&stream, windowBits) != Z_OK) {
        return std::nullopt;
    }
    // One spare byte: if the stream fills it, it held more than it should.
    std::string out(expectedSize + 1, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    int status = inflate(&stream, Z_FINISH);
    std::size_t produced = stream.total_out;
    // Released before the result is checked, so that a refused stream frees its state too.
    inflateEnd(&stream);
    if (status != Z_STREAM_END || produced != expectedSize) {
        return std::nullopt;
    }
    out.resize(expectedSize);
    return out;
}

std::vector<std::uint32_t> gidsFromBytes(std::string_view bytes) {
    std::vector<std::uint32_t> gids(bytes.size() / 4);
    for (std::size_t i = 0; i < gids.size(); ++i) {
        auto byte = [&](std::size_t k) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i * 4 + k]));
        };
        // Shifting makes the result independent of the host's byte order: 01 02 00 00 gives 513.
        // One to three bytes left at the end give no id.
        gids[i] = byte(0) | (byte(1) << 8) | (byte(2) << 16) | (byte(3) << 24);
    }
    return gids;
}

std::optional<std::vector<std::uint32_t>> gidsFromCsv(std::string_view text,
                                                      std::size_t expectedCount) {
    std::vector<std::uint32_t> gids;
    gids.reserve(expectedCount);
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto skipSpace = [&] {
        while (i < n && isSpace(text[i])) {
            ++i;
        }
    };
    skipSpace();
    if (i == n) {
        // Blank text is a valid list only when no ids are expected.
        return expectedCount == 0 ? std::optional(gids) : std::nullopt;
    }
    while (true) {
        skipSpace();
        std::uint64_t value = 0;
        std::size_t digits = 0;
        while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) {
            value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
            // Tested after every digit, so the 64-bit value cannot overflow however long the
            // number is.
            if (value > std::numeric_limits<std::uint32_t>::max()) {
                return std::nullopt;
            }
            ++i;
            ++digits;
        }
        // A missing number refuses "1,,2", "-1" and a trailing comma. The count test stops a list
        // that is too long before it outgrows the reserved space.
        if (digits == 0 || gids.size() == expectedCount) {
            return std::nullopt;
        }
        gids.push_back(static_cast<std::uint32_t>(value));
        skipSpace();
        if (i == n) {
            break;
        }
        if (text[i] != ',') {
            return std::nullopt;
        }
        ++i;
    }
    if (gids.size() != expectedCount) {
        return std::nullopt;
    }
    return gids;
}

} // namespace platform::tmx
