/*
 * Turns the bytes of a PNG into an SDL surface of four bytes a pixel, or reads only its size.
 * Decoding walks the chunks once, gathering header, palette and compressed data; then it inflates
 * the joined data into one buffer, undoes the row filters there and widens each row into the
 * surface. Each step relies on the checks before it, and a failed one ends the decode with null.
 */
#include "platform/render/PngDecoder.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <libdeflate.h>
#include <memory>
#include <string_view>

namespace platform {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Larger pictures than any screen's are refused rather than allocated.
constexpr std::uint32_t kLargestSide = 16384;

enum ColourType : std::uint8_t { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

// Widened before shifting, since a byte of 128 or more moved up 24 bits would not fit a signed
// int. Bytes 0, 0, 1, 0 give 256.
std::uint32_t bigEndian(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    ColourType colour = Rgba;
    // Bytes a pixel takes in the file's rows, as each channel is one byte; a palette picture
    // stores one index.
    unsigned channels = 4;
};

bool readHeader(const std::uint8_t* data, std::uint32_t length, Header& header) {
    if (length != 13) {
        return false;
    }
    header.width = bigEndian(data);
    header.height = bigEndian(data + 4);
    const std::uint8_t depth = data[8];
    // Any byte may be cast, as the enum's underlying type is fixed; the switch below turns away
    // values it does not list, plain grey among them.
    header.colour = ColourType(data[9]);
    // Compression, filter method and interlace: only the plain kind is taken here.
    if (depth != 8 || data[10] != 0 || data[11] != 0 || data[12] != 0 || header.width == 0 ||
        header.height == 0 || header.width > kLargestSide || header.height > kLargestSide) {
        return false;
    }
    switch (header.colour) {
    case Rgba:
        header.channels = 4;
        return true;
    case Rgb:
        header.channels = 3;
        return true;
    case GreyAlpha:
        header.channels = 2;
        return true;
    case Palette:
        header.channels = 1;
        return true;
    default:
        return false;
    }
}

// Picks the neighbour nearest to left + up - upLeft, ties going to left, then up. With left 10, up
// 20 and upLeft 15 the estimate is 15, so upLeft wins. The order of ties is part of the format:
// changing it corrupts pictures.
std::uint8_t paeth(int left, int up, int upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) {
        return std::uint8_t(left);
    }
    return std::uint8_t(toUp <= toUpLeft ? up : upLeft);
}

// Undoes one row's filter in place, against the row above (zeros above the first). One loop per
// filter, so that the pack's common "up" and "none" rows cost about a copy.
bool unfilterRow(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* up, std::size_t stride,
                 unsigned bpp) {
    switch (filter) {
    case 0:
        return true;
    case 1:
        // The first pixel has no left neighbour, which counts as zero, so its bytes stand as they
        // are. Going forwards matters: row[x - bpp] must already be restored.
        for (std::size_t x = bpp; x < stride; ++x) {
            row[x] = std::uint8_t(row[x] + row[x - bpp]);
        }
        return true;
    case 2:
        for (std::size_t x = 0; x < stride; ++x) {
            row[x] = std::uint8_t(row[x] + up[x]);
        }
        return true;
    case 3:
        for (std::size_t x = 0; x < bpp; ++x) {
            row[x] = std::uint8_t(row[x] + (up[x] >> 1));
        }
        for (std::size_t x = bpp; x < stride; ++x) {
            // The sum is taken as int, so 200 and 100 average to 150 without wrapping.
            row[x] = std::uint8_t(row[x] + ((row[x - bpp] + up[x]) >> 1));
        }
        return true;
    case 4:
        // With left and upLeft both zero the predictor always comes out as up.
        for (std::size_t x = 0; x < bpp; ++x) {
            row[x] = std::uint8_t(row[x] + up[x]);
        }
        for (std::size_t x = bpp; x < stride; ++x) {
            row[x] = std::uint8_t(row[x] + paeth(row[x - bpp], up[x], up[x - bpp]));
        }
        return true;
    default:
        return false;
    }
}

// Undoes each row's filter in place; `rows` holds a filter byte before each row.
bool unfilter(std::uint8_t* rows, std::size_t stride, std::uint32_t height, unsigned bpp) {
    const std::vector<std::uint8_t> zeros(stride, 0);
    const std::uint8_t* up = zeros.data();
    for (std::uint32_t y = 0; y < height; ++y, rows += stride + 1) {
        if (!unfilterRow(rows[0], rows + 1, up, stride, bpp)) {
            return false;
        }
        // The next row needs this one already unfiltered, hence top to bottom.
        up = rows + 1;
    }
    return true;
}

// Frees a half-filled surface when decode gives up midway.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

} // namespace

SDL_Surface* PngDecoder::decode(const std::uint8_t* bytes, std::size_t size) {
    if (!bytes || size < sizeof kSignature || std::memcmp(bytes, kSignature, 8) != 0) {
        return nullptr;
    }
    Header header;
    bool haveHeader = false;
    std::uint8_t palette[256][4] = {};
    unsigned paletteSize = 0;
    std::vector<std::uint8_t> stream;
    bool ended = false;
    // A chunk is length, type, data and checksum, 12 bytes besides the data. The loop condition
    // keeps the subtraction below from wrapping.
    for (std::size_t at = 8; at + 12 <= size && !ended;) {
        const std::uint32_t length = bigEndian(bytes + at);
        if (length > size - at - 12) {
            return nullptr;
        }
        const std::string_view type(reinterpret_cast<const char*>(bytes + at + 4), 4);
        const std::uint8_t* data = bytes + at + 8;
        // The checksum covers type and data but not the length, hence length + 4.
        if (libdeflate_crc32(0, bytes + at + 4, length + 4) != bigEndian(data + length)) {
            return nullptr;
        }
        if (!haveHeader && type != "IHDR") {
            return nullptr;
        }
        if (type == "IHDR") {
            if (haveHeader || !readHeader(data, length, header)) {
                return nullptr;
            }
            haveHeader = true;
        } else if (type == "PLTE") {
            // Three bytes an entry; the limit of 256 also keeps the writes inside the array.
            if (length % 3 != 0 || length / 3 > 256) {
                return nullptr;
            }
            paletteSize = length / 3;
            for (unsigned i = 0; i < paletteSize; ++i) {
                palette[i][0] = data[i * 3];
                palette[i][1] = data[i * 3 + 1];
                palette[i][2] = data[i * 3 + 2];
                palette[i][3] = 255;
            }
        } else if (type == "tRNS") {
            // Needs the palette read first: until then paletteSize is 0 and any entry is too many.
            // Entries beyond a shorter list stay opaque.
            if (header.colour != Palette || length > paletteSize) {
                return nullptr; // a transparent colour of a truecolour picture: SDL_image's
            }
            for (unsigned i = 0; i < length; ++i) {
                palette[i][3] = data[i];
            }
        } else if (type == "IDAT") {
            // The compressed stream may be split anywhere between chunks, so the pieces are joined
            // before inflating.
            stream.insert(stream.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
        } else if ((type[0] & 0x20) == 0) {
            return nullptr; // a critical chunk this path does not know
        }
        at += std::size_t(length) + 12;
    }
    if (!ended || stream.empty() || (header.colour == Palette && paletteSize == 0)) {
        return nullptr;
    }
    // Each row carries one filter byte: 100 by 50 pixels of RGB make a stride of 300 and 301 * 50
    // = 15050 bytes.
    const std::size_t stride = std::size_t(header.width) * header.channels;
    const std::size_t rawSize = (stride + 1) * header.height;
    // Every byte is written by the inflater before it is read: no zeroing first.
    std::unique_ptr<std::uint8_t[]> raw(new std::uint8_t[rawSize]);
    std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
        libdeflate_alloc_decompressor(), &libdeflate_free_decompressor);
    // Given no place to report the size, libdeflate succeeds only when the output fills rawSize
    // exactly, so a short picture fails here.
    if (!inflater ||
        libdeflate_zlib_decompress(inflater.get(), stream.data(), stream.size(), raw.get(), rawSize,
                                   nullptr) != LIBDEFLATE_SUCCESS) {
        return nullptr;
    }
    if (!unfilter(raw.get(), stride, header.height, header.channels)) {
        return nullptr;
    }
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(SDL_CreateRGBSurfaceWithFormat(
        0, int(header.width), int(header.height), 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        return nullptr;
    }
    for (std::uint32_t y = 0; y < header.height; ++y) {
        const std::uint8_t* from = raw.get() + y * (stride + 1) + 1;
        // Rows are found by pitch, which may be wider than the pixels.
        auto* to = static_cast<std::uint8_t*>(surface->pixels) + std::size_t(y) * surface->pitch;
        if (header.colour == Rgba) {
            std::memcpy(to, from, stride);
            continue;
        }
        for (std::uint32_t x = 0; x < header.width; ++x, to += 4) {
            switch (header.colour) {
            case Rgb:
                std::memcpy(to, from + x * 3, 3);
                to[3] = 255;
                break;
            case GreyAlpha:
                to[0] = to[1] = to[2] = from[x * 2];
                to[3] = from[x * 2 + 1];
                break;
            default: {
                const std::uint8_t index = from[x];
                if (index >= paletteSize) {
                    return nullptr;
                }
                std::memcpy(to, palette[index], 4);
            }
            }
        }
    }
    // The caller now owns the surface and must free it.
    return surface.release();
}

// Checks the signature, the header chunk's length, type and checksum, then the sides. Width and
// height are written only on success. Offsets: type at 12, sides at 16 and 20, checksum at 29.
bool PngDecoder::readSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height) {
    if (!bytes || size < kHeaderBytes || std::memcmp(bytes, kSignature, 8) != 0 ||
        bigEndian(bytes + 8) != 13 || std::memcmp(bytes + 12, "IHDR", 4) != 0 ||
        libdeflate_crc32(0, bytes + 12, 17) != bigEndian(bytes + 29)) {
        return false;
    }
    const std::uint32_t wide = bigEndian(bytes + 16);
    const std::uint32_t high = bigEndian(bytes + 20);
    if (wide == 0 || high == 0 || wide > kLargestSide || high > kLargestSide) {
        return false;
    }
    width = int(wide);
    height = int(high);
    return true;
}

} // namespace platform
