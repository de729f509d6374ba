/*
 * Makes and keeps ready-made copies of texture regions that are already flipped, scaled, turned or
 * tinted, so that a repeated draw can use a plain picture. Both find and findTurned build a Key
 * and pass it to lookUp, which notes a key on its first request and has make build the copy on a
 * later one. Each request stamps the entry with the current frame number. endFrame advances that
 * number, drops entries left idle and then, if the copies exceed the byte budget, drops the least
 * recently used ones. The sum in bytes_ must match the copies held, so removal goes through drop
 * or clear.
 */
#include "platform/render/DerivedPictures.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace platform {

// The copies belong to renderer_, and SDL destroys a renderer's textures along with it, so this
// object has to be cleared or destroyed before the renderer is.
DerivedPictures::~DerivedPictures() {
    clear();
}

std::size_t DerivedPictures::KeyHash::operator()(const Key& key) const {
    std::size_t hash = std::hash<const void*>()(key.texture);
    for (int value :
         {key.x, key.y, key.w, key.h, key.flip, key.width, key.height, key.turn, key.tint}) {
        // Every field that tells two keys apart is mixed in, in a fixed order, so swapping width
        // and height gives a different sequence. Going through unsigned gives negative values a
        // defined result.
        hash = hash * 1000003u ^ std::size_t(unsigned(value));
    }
    return hash;
}

SDL_Texture* DerivedPictures::find(Texture* texture, SDL_Texture* drawable, int x, int y, int w,
                                   int h, int flip, int width, int height) {
    return lookUp(texture, drawable, Key{texture, x, y, w, h, flip, width, height});
}

SDL_Texture* DerivedPictures::findTurned(Texture* texture, SDL_Texture* drawable, int x, int y,
                                         int w, int h, int flip, int width, int height, int step,
                                         Color3B tint) {
    // Brings any step, negative ones included, into 0 to kTurnSteps - 1: -1 becomes the last step.
    // The double remainder is needed because % keeps the sign in C++.
    step = ((step % kTurnSteps) + kTurnSteps) % kTurnSteps;
    // The step is stored plus one, because a turn of 0 marks a key from find; make takes the one
    // off again. The tint is packed as 0xRRGGBB, so r 255, g 128, b 0 becomes 0xff8000.
    return lookUp(texture, drawable,
                  Key{texture, x, y, w, h, flip, width, height, step + 1,
                      tint.r << 16 | tint.g << 8 | tint.b});
}

SDL_Texture* DerivedPictures::lookUp(Texture* texture, SDL_Texture* drawable, const Key& key) {
    // Empty regions and sizes are turned away before they reach the map, which also keeps zero out
    // of the divisions in turned.
    if (!texture || key.w <= 0 || key.h <= 0 || key.width <= 0 || key.height <= 0) {
        return nullptr;
    }
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        // The first request only notes the wish.
        Entry entry;
        entry.texture = texture;
        entry.lastFrame = frame_;
        // A region asked for just once therefore costs a map entry and no pixels. A second
        // request, even within the same frame, finds the entry and builds the copy.
        entries_.emplace(key, std::move(entry));
        return nullptr;
    }
    Entry& entry = found->second;
    // Stamped before the copy is made, and on every request, since endFrame judges both idleness
    // and age by this number.
    entry.lastFrame = frame_;
    if (!entry.copy) {
        // When this fails, the copy stays null and counts 0 bytes, so the next request tries
        // again.
        entry.copy = make(texture, drawable, key);
        int wide = 0;
        int high = 0;
        if (entry.copy) {
            // The size is asked of the finished texture because a turned copy is larger than
            // key.width x key.height. At 4 bytes a pixel, a 64 x 32 copy counts as 8192.
            SDL_QueryTexture(entry.copy, nullptr, nullptr, &wide, &high);
        }
        entry.bytes = std::size_t(wide) * std::size_t(high) * 4;
        bytes_ += entry.bytes;
    }
    return entry.copy;
}

// Returns a new ARGB surface of key.w x key.h that the caller must free, or null when the region
// leaves the texture or its pixels cannot be had. The copy is private, so make may change it in
// place.
SDL_Surface* DerivedPictures::cutOut(Texture* texture, SDL_Texture* drawable, const Key& key) {
    const SDL_Rect region{key.x, key.y, key.w, key.h};
    if (key.x < 0 || key.y < 0 || key.x + key.w > texture->getPixelsWide() ||
        key.y + key.h > texture->getPixelsHigh()) {
        return nullptr;
    }
    SDL_Surface* cut =
        SDL_CreateRGBSurfaceWithFormat(0, key.w, key.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!cut) {
        return nullptr;
    }
    // The drawable copy of a software renderer can be read where it lies (it may be the only
    // home of the pixels); anything else comes from the texture's own picture.
    Uint32 format = 0;
    int access = 0;
    void* pixels = nullptr;
    int pitch = 0;
    // Any failure in this chain, or in the conversion after it, falls through to the texture's own
    // surface below.
    if (drawable && SDL_QueryTexture(drawable, &format, &access, nullptr, nullptr) == 0 &&
        access == SDL_TEXTUREACCESS_STREAMING &&
        SDL_LockTexture(drawable, &region, &pixels, &pitch) == 0) {
        int failed = SDL_ConvertPixels(key.w, key.h, format, pixels, pitch,
                                       SDL_PIXELFORMAT_ARGB8888, cut->pixels, cut->pitch);
        SDL_UnlockTexture(drawable);
        if (failed == 0) {
            return cut;
        }
    }
    SDL_Surface* source = texture->getSurface();
    if (!source) {
        SDL_FreeSurface(cut);
        return nullptr;
    }
    // The pixels as they are, not blended onto the empty copy.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    // The surface is shared with the texture, so its blend mode is put back after the blit.
    SDL_GetSurfaceBlendMode(source, &mode);
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_Rect from = region;
    SDL_BlitSurface(source, &from, cut, nullptr);
    SDL_SetSurfaceBlendMode(source, mode);
    return cut;
}

namespace {

// The colours of `picture` (ARGB) multiplied by `tint` (RGB), as SDL modulates a blit.
void tintPixels(SDL_Surface* picture, int tint) {
    // Each colour channel becomes channel * tint / 255, rounded down, and alpha is kept: a red of
    // 200 under a tint of 128 gives 100. A tint channel of 255 leaves its colour unchanged.
    const Uint32 red = Uint32(tint >> 16 & 0xff);
    const Uint32 green = Uint32(tint >> 8 & 0xff);
    const Uint32 blue = Uint32(tint & 0xff);
    auto* pixels = static_cast<Uint32*>(picture->pixels);
    // The pitch is in bytes and may include padding, so rows are stepped by pitch / 4 pixels and
    // not by the width.
    const int stride = picture->pitch / 4;
    for (int row = 0; row < picture->h; ++row) {
        for (Uint32* pixel = pixels + row * stride; pixel < pixels + row * stride + picture->w;
             ++pixel) {
            const Uint32 p = *pixel;
            *pixel = (p & 0xff000000u) | ((p >> 16 & 0xff) * red / 255) << 16 |
                     ((p >> 8 & 0xff) * green / 255) << 8 | (p & 0xff) * blue / 255;
        }
    }
}

// `picture` (ARGB) drawn at width x height and turned clockwise by `radians` about its centre,
// as SDL's rasteriser fills the two triangles of such a quad: each pixel whose centre lies in
// the turned rectangle takes the texel under it, the rest stay clear. The box is a pixel wider
// on each side than the turned rectangle's, so that the rounding of where it is drawn never
// cuts an edge.
SDL_Surface* turned(SDL_Surface* picture, int width, int height, double radians) {
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    // The 1e-6 absorbs rounding noise in the sine and cosine. A 10 x 4 picture at a quarter turn
    // needs a box of 4 x 10, and with the extra pixel on each side 6 x 12; without the allowance a
    // sum just above 4 would be rounded up to 5.
    const int boxWide =
        int(std::ceil(std::fabs(width * cosine) + std::fabs(height * sine) - 1e-6)) + 2;
    const int boxHigh =
        int(std::ceil(std::fabs(width * sine) + std::fabs(height * cosine) - 1e-6)) + 2;
    SDL_Surface* box =
        SDL_CreateRGBSurfaceWithFormat(0, boxWide, boxHigh, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!box) {
        return nullptr;
    }
    const auto* from = static_cast<const Uint32*>(picture->pixels);
    const int fromStride = picture->pitch / 4;
    auto* to = static_cast<Uint32*>(box->pixels);
    const int toStride = box->pitch / 4;
    // Scaling happens in the same step as turning: a picture 20 texels wide drawn 10 wide moves 2
    // texels for each pixel.
    const double texelsAcross = double(picture->w) / width;
    const double texelsDown = double(picture->h) / height;
    for (int row = 0; row < boxHigh; ++row) {
        // Measured from the box's centre to the pixel's centre, hence the 0.5.
        const double y = row + 0.5 - boxHigh / 2.0;
        for (int column = 0; column < boxWide; ++column) {
            const double x = column + 0.5 - boxWide / 2.0;
            // Back into the unturned picture, its top-left corner at 0.
            const double across = x * cosine + y * sine + width / 2.0;
            // For the 10 x 4 picture at a quarter turn, row 1, column 4 of the 6 x 12 box has x
            // 1.5 and y -4.5, giving across 0.5 and down 0.5. The top-left texel thus lands at the
            // top right, a clockwise turn.
            const double down = -x * sine + y * cosine + height / 2.0;
            Uint32 pixel = 0;
            if (across >= 0 && across < width && down >= 0 && down < height) {
                // The min guards against the product rounding up to the picture's full width,
                // which would read past the row.
                const int u = std::min(int(across * texelsAcross), picture->w - 1);
                const int v = std::min(int(down * texelsDown), picture->h - 1);
                pixel = from[v * fromStride + u];
            }
            to[row * toStride + column] = pixel;
        }
    }
    return box;
}

} // namespace

SDL_Texture* DerivedPictures::make(Texture* texture, SDL_Texture* drawable, const Key& key) {
    // Turned copies are not stretched here, because turned does its own scaling from the unscaled
    // cut.
    const bool scaled = key.turn == 0 && (key.width != key.w || key.height != key.h);
    SDL_Surface* cut = cutOut(texture, drawable, key);
    SDL_Surface* sized = scaled ? SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32,
                                                                 SDL_PIXELFORMAT_ARGB8888)
                                : nullptr;
    SDL_Texture* copy = nullptr;
    if (cut && (sized || !scaled)) {
        auto* pixels = static_cast<Uint32*>(cut->pixels);
        const int stride = cut->pitch / 4;
        // Flips and the tint are applied to the cut at its original size, before any scaling or
        // turning, so the later steps work on finished pixels.
        if (key.flip & SDL_FLIP_HORIZONTAL) {
            for (int row = 0; row < key.h; ++row) {
                std::reverse(pixels + row * stride, pixels + row * stride + key.w);
            }
        }
        if (key.flip & SDL_FLIP_VERTICAL) {
            // Stops at half the height so that no pair of rows is swapped back. With 5 rows, 0
            // trades with 4 and 1 with 3, and the middle one stays.
            for (int row = 0; row < key.h / 2; ++row) {
                std::swap_ranges(pixels + row * stride, pixels + row * stride + key.w,
                                 pixels + (key.h - 1 - row) * stride);
            }
        }
        if (key.tint != 0xffffff) {
            tintPixels(cut, key.tint);
        }
        // Scaled the way SDL scales a blit of the picture.
        int failed = 0;
        if (scaled) {
            failed = texture->isSmooth() ? SDL_SoftStretchLinear(cut, nullptr, sized, nullptr)
                                         : SDL_SoftStretch(cut, nullptr, sized, nullptr);
        }
        SDL_Surface* turnedCopy = nullptr;
        if (key.turn > 0) {
            // Takes off the one added in findTurned: a stored turn of 1 is angle 0, and kTurnSteps
            // of them make a full circle.
            const double radians = 2 * std::numbers::pi * (key.turn - 1) / kTurnSteps;
            turnedCopy = turned(cut, key.width, key.height, radians);
            failed = turnedCopy ? 0 : -1;
        }
        if (failed == 0) {
            // The texture takes its own copy of the pixels, so all the surfaces can be freed
            // afterwards. SDL_FreeSurface accepts null, so those never made need no test.
            copy = SDL_CreateTextureFromSurface(renderer_, turnedCopy ? turnedCopy
                                                           : scaled   ? sized
                                                                      : cut);
        }
        SDL_FreeSurface(turnedCopy);
        if (copy) {
            SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
        }
    }
    SDL_FreeSurface(cut);
    SDL_FreeSurface(sized);
    return copy;
}

void DerivedPictures::drop(std::unordered_map<Key, Entry, KeyHash>::iterator entry) {
    if (entry->second.copy) {
        SDL_DestroyTexture(entry->second.copy);
    }
    // The entry's bytes must be read before the erase, which destroys it.
    bytes_ -= entry->second.bytes;
    entries_.erase(entry);
}

void DerivedPictures::setDrawableSize(int widthPixels, int heightPixels) {
    const std::size_t pixels =
        std::size_t(std::max(widthPixels, 0)) * std::size_t(std::max(heightPixels, 0));
    // The budget grows with the window but never falls below kLeastBudgetBytes, and negative sizes
    // count as 0. Lowering it drops nothing at once; the next endFrame does that.
    budget_ = std::max(kLeastBudgetBytes, pixels * kBudgetBytesPerPixel);
}

void DerivedPictures::endFrame() {
    for (auto entry = entries_.begin(); entry != entries_.end();) {
        // The next position is taken first because drop erases the current one; erasing leaves the
        // other iterators of an unordered_map valid.
        auto next = std::next(entry);
        // This also clears entries that only noted a wish and never got a copy.
        if (frame_ - entry->second.lastFrame > std::uint64_t(kIdleFrames)) {
            drop(entry);
        }
        entry = next;
    }
    if (bytes_ > budget_) {
        // The keys are copied out since dropping changes the map. Entries without a copy are left
        // out, as removing them would free no bytes.
        std::vector<std::pair<std::uint64_t, Key>> byAge;
        for (const auto& [key, entry] : entries_) {
            if (entry.copy) {
                byAge.push_back({entry.lastFrame, key});
            }
        }
        std::sort(byAge.begin(), byAge.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [age, key] : byAge) {
            if (bytes_ <= budget_) {
                break;
            }
            drop(entries_.find(key));
        }
    }
    // Advanced last, so the idle and age tests above still see requests of the ending frame as
    // being of age 0.
    ++frame_;
}

// The notes of first requests go too, so each picture must be asked for twice again before it is
// copied.
void DerivedPictures::clear() {
    for (auto& [key, entry] : entries_) {
        if (entry.copy) {
            SDL_DestroyTexture(entry.copy);
        }
    }
    entries_.clear();
    bytes_ = 0;
}

// Counts finished copies only, so it can be lower than the number of entries.
std::size_t DerivedPictures::count() const {
    std::size_t made = 0;
    for (const auto& [key, entry] : entries_) {
        made += entry.copy ? 1 : 0;
    }
    return made;
}

} // namespace platform
