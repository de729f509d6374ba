// The content pack's PNG reader (the fast path before SDL_image): whatever it accepts, SDL_image
// must accept too and decode into the same pixels.
#include <SDL.h>
#include <SDL_image.h>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzSupport.h"
#include "platform/render/PngDecoder.h"

// A null from the fast path is an allowed answer and ends the input, so only accepted pictures are
// compared.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SDL_Surface* fast = platform::PngDecoder::decode(data, size);
    if (!fast) {
        return 0;
    }
    // The 1 makes SDL_image close the stream, whether or not the picture loads.
    SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(data, int(size)), 1);
    SDL_Surface* reference =
        decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    // Comes before the null test because the converted surface is a separate copy and
    // SDL_FreeSurface accepts null.
    SDL_FreeSurface(decoded);
    if (!reference) {
        fuzz_support::fail("a picture SDL_image refuses was decoded");
    }
    if (reference->w != fast->w || reference->h != fast->h) {
        fuzz_support::fail("the picture was decoded at another size");
    }
    // Row by row, since the two pitches may differ: at width 3, 12 bytes count and any padding is
    // skipped.
    for (int y = 0; y < fast->h; ++y) {
        if (std::memcmp(static_cast<const std::uint8_t*>(fast->pixels) + y * fast->pitch,
                        static_cast<const std::uint8_t*>(reference->pixels) + y * reference->pitch,
                        std::size_t(fast->w) * 4) != 0) {
            fuzz_support::fail("the picture was decoded into other pixels");
        }
    }
    SDL_FreeSurface(reference);
    SDL_FreeSurface(fast);
    return 0;
}
