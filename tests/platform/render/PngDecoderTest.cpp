#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/PngDecoder.h"

namespace {

using platform::PngDecoder;

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// SDL_image's picture in our layout, as textures had it before the fast path.
SDL_Surface* referenceRgba(const std::string& path) {
    SDL_Surface* decoded = IMG_Load(path.c_str());
    if (!decoded) {
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    return rgba;
}

// The first pixel that differs, or empty when the two pictures are the same.
std::string difference(SDL_Surface* fast, SDL_Surface* reference) {
    if (fast->w != reference->w || fast->h != reference->h) {
        return "size";
    }
    for (int y = 0; y < fast->h; ++y) {
        const auto* a = static_cast<const std::uint8_t*>(fast->pixels) + y * fast->pitch;
        const auto* b = static_cast<const std::uint8_t*>(reference->pixels) + y * reference->pitch;
        for (int x = 0; x < fast->w * 4; ++x) {
            if (a[x] != b[x]) {
                return "pixel " + std::to_string(x / 4) + "," + std::to_string(y);
            }
        }
    }
    return {};
}

// Every picture of the pack: what the fast path takes comes out as SDL_image decodes it, and
// what it leaves is left only because SDL_image must decode it (another depth).
TEST(PngDecoderTest, DecodesThePackAsSdlImageDoes) {
    const std::filesystem::path data = std::filesystem::path(RAMPARTS_SOURCE_DIR) / "data";
    int taken = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        if (entry.path().extension() != ".png") {
            continue;
        }
        const std::vector<std::uint8_t> bytes = readBytes(entry.path());
        SDL_Surface* fast = PngDecoder::decode(bytes.data(), bytes.size());
        const std::uint8_t depth = bytes.size() > 24 ? bytes[24] : 0;
        if (!fast) {
            EXPECT_NE(depth, 8) << entry.path() << " was left to SDL_image";
            continue;
        }
        ++taken;
        SDL_Surface* reference = referenceRgba(entry.path().string());
        ASSERT_NE(reference, nullptr) << entry.path();
        EXPECT_EQ(difference(fast, reference), "") << entry.path();
        SDL_FreeSurface(reference);
        SDL_FreeSurface(fast);
    }
    EXPECT_GT(taken, 0);
}

// A damaged file is refused (SDL_image then says why), never decoded into wrong pixels.
TEST(PngDecoderTest, RefusesDamagedFiles) {
    const std::vector<std::uint8_t> good =
        readBytes(std::filesystem::path(RAMPARTS_SOURCE_DIR) / "data/imgs/fmlogo.png");
    ASSERT_GT(good.size(), 100u);
    SDL_Surface* whole = PngDecoder::decode(good.data(), good.size());
    ASSERT_NE(whole, nullptr);
    SDL_FreeSurface(whole);

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"cut in the middle", {good.begin(), good.begin() + long(good.size() / 2)}});
    cases.push_back({"without its end", {good.begin(), good.end() - 12}});
    std::vector<std::uint8_t> flipped = good;
    flipped[good.size() / 2] ^= 0x40;
    cases.push_back({"a byte changed", flipped});
    std::vector<std::uint8_t> wide = good;
    wide[16] = 0x7f; // a width no checksum covers any more
    cases.push_back({"a header that lies", wide});
    cases.push_back({"no signature", {good.begin() + 8, good.end()}});
    cases.push_back({"empty", {}});
    for (const Case& c : cases) {
        SDL_Surface* surface = PngDecoder::decode(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(surface, nullptr) << c.what;
        SDL_FreeSurface(surface);
    }
}

} // namespace
