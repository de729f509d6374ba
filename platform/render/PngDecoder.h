#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace platform {

// A fast path for the pictures the content pack holds: non-interlaced PNGs of 8 bits a channel
// (RGBA, RGB, grey with alpha, or a palette with its transparency), inflated by libdeflate,
// several times faster than zlib for the pack's long runs. Chunk checksums and the stream's
// checksum are verified. Anything else (another kind of PNG, a JPEG) answers null without a
// word, for SDL_image to decode.
class PngDecoder {
public:
    // An RGBA32 surface of the picture in `bytes`, or null when the fast path does not take it
    // or the file is damaged.
    static SDL_Surface* decode(const std::uint8_t* bytes, std::size_t size);
    // The size a PNG's header gives (the first 33 bytes of the file are enough), of any PNG
    // with a sound header, whether or not the fast path decodes it. False for anything else.
    static bool readSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height);
    // Bytes from the start of a file that readSize needs.
    static constexpr std::size_t kHeaderBytes = 33;
};

} // namespace platform
