/*
 * Keeps ready-made copies of texture regions, already cut out, flipped and scaled, so that a
 * repeated draw need not do that work again. find notes a first request and has make build the
 * copy on a later one; make gets its pixels from cutOut. endFrame advances the frame count, on
 * which ageing rests, and drops idle entries and then the oldest copies while the total is over
 * budget. bytes_ must equal the sum of the entries' bytes throughout.
 */
#include "platform/render/DerivedPictures.h"

#include <SDL.h>
#include <algorithm>
#include <vector>

namespace platform {

// The copies are raw SDL textures, which destroying the map would not free.
DerivedPictures::~DerivedPictures() {
    clear();
}

std::size_t DerivedPictures::KeyHash::operator()(const Key& key) const {
    std::size_t hash = std::hash<const void*>()(key.texture);
    for (int value : {key.x, key.y, key.w, key.h, key.flip, key.width, key.height}) {
        // Multiplying before mixing in each value makes the order count, so x 1, y 2 and x 2, y 1
        // normally hash apart.
        hash = hash * 1000003u ^ std::size_t(unsigned(value));
    }
    return hash;
}

// Null means there is no copy to draw: the sizes are unusable, this is the first request, or the
// copy could not be made.
SDL_Texture* DerivedPictures::find(Texture* texture, SDL_Texture* drawable, int x, int y, int w,
                                   int h, int flip, int width, int height) {
    if (!texture || w <= 0 || h <= 0 || width <= 0 || height <= 0) {
        return nullptr;
    }
    const Key key{texture, x, y, w, h, flip, width, height};
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        // The first request only notes the wish.
        Entry entry;
        entry.texture = texture;
        entry.lastFrame = frame_;
        entries_.emplace(key, std::move(entry));
        return nullptr;
    }
    Entry& entry = found->second;
    entry.lastFrame = frame_;
    // After a failed attempt the copy is still null and its bytes are 0, so the next request tries
    // again and nothing is counted twice.
    if (!entry.copy) {
        entry.copy = make(texture, drawable, key);
        // Four bytes a pixel: a 64 by 32 copy counts 8192.
        entry.bytes = entry.copy ? std::size_t(width) * std::size_t(height) * 4 : 0;
        bytes_ += entry.bytes;
    }
    return entry.copy;
}

// The caller owns the surface returned and must free it.
SDL_Surface* DerivedPictures::cutOut(Texture* texture, SDL_Texture* drawable, const Key& key) {
    const SDL_Rect region{key.x, key.y, key.w, key.h};
    // A region reaching outside is refused, as a blit would silently clip it: x 60 with width 8
    // ends at 68, beyond a picture 64 wide.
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
    // SDL can lock only streaming textures. The locked pointer already stands at the region's
    // top-left corner, so the conversion starts there without an offset.
    if (drawable && SDL_QueryTexture(drawable, &format, &access, nullptr, nullptr) == 0 &&
        access == SDL_TEXTUREACCESS_STREAMING &&
        SDL_LockTexture(drawable, &region, &pixels, &pitch) == 0) {
        int failed = SDL_ConvertPixels(key.w, key.h, format, pixels, pitch,
                                       SDL_PIXELFORMAT_ARGB8888, cut->pixels, cut->pitch);
        // Unlocked before the result is looked at, so a failed conversion does not leave the
        // texture locked; it falls through to the surface.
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
    // The surface belongs to the texture, so its blend mode is put back after the blit.
    SDL_GetSurfaceBlendMode(source, &mode);
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_Rect from = region;
    SDL_BlitSurface(source, &from, cut, nullptr);
    SDL_SetSurfaceBlendMode(source, mode);
    return cut;
}

SDL_Texture* DerivedPictures::make(Texture* texture, SDL_Texture* drawable, const Key& key) {
    const bool scaled = key.width != key.w || key.height != key.h;
    SDL_Surface* cut = cutOut(texture, drawable, key);
    SDL_Surface* sized = scaled ? SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32,
                                                                 SDL_PIXELFORMAT_ARGB8888)
                                : nullptr;
    SDL_Texture* copy = nullptr;
    if (cut && (sized || !scaled)) {
        // Flips are done in place before scaling, hence the loops run over the source size and not
        // the target size.
        auto* pixels = static_cast<Uint32*>(cut->pixels);
        // The pitch is in bytes and may include padding, so rows are stepped by it and not by the
        // width.
        const int stride = cut->pitch / 4;
        if (key.flip & SDL_FLIP_HORIZONTAL) {
            for (int row = 0; row < key.h; ++row) {
                std::reverse(pixels + row * stride, pixels + row * stride + key.w);
            }
        }
        if (key.flip & SDL_FLIP_VERTICAL) {
            // Half the rows are enough, as each swap settles two: with 5 rows, 0 and 4 then 1 and
            // 3 change places and row 2 stays.
            for (int row = 0; row < key.h / 2; ++row) {
                std::swap_ranges(pixels + row * stride, pixels + row * stride + key.w,
                                 pixels + (key.h - 1 - row) * stride);
            }
        }
        // Scaled the way SDL scales a blit of the picture.
        int failed = 0;
        if (scaled) {
            failed = texture->isSmooth() ? SDL_SoftStretchLinear(cut, nullptr, sized, nullptr)
                                         : SDL_SoftStretch(cut, nullptr, sized, nullptr);
        }
        if (failed == 0) {
            copy = SDL_CreateTextureFromSurface(renderer_, scaled ? sized : cut);
        }
        if (copy) {
            SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
        }
    }
    // Reached on failure too; SDL_FreeSurface ignores null, and the texture has its own copy of
    // the pixels.
    SDL_FreeSurface(cut);
    SDL_FreeSurface(sized);
    return copy;
}

// Erasing makes the iterator invalid, so callers must not use it afterwards.
void DerivedPictures::drop(std::unordered_map<Key, Entry, KeyHash>::iterator entry) {
    if (entry->second.copy) {
        SDL_DestroyTexture(entry->second.copy);
    }
    bytes_ -= entry->second.bytes;
    entries_.erase(entry);
}

void DerivedPictures::endFrame() {
    for (auto entry = entries_.begin(); entry != entries_.end();) {
        // Fetched first because drop may erase the current entry.
        auto next = std::next(entry);
        // Also removes noted requests that never got a copy, so a request after a long pause
        // counts as a first one again.
        if (frame_ - entry->second.lastFrame > std::uint64_t(kIdleFrames)) {
            drop(entry);
        }
        entry = next;
    }
    if (bytes_ > kBudgetBytes) {
        // Holds copies of the keys, since drop erases entries while this list is being walked.
        std::vector<std::pair<std::uint64_t, Key>> byAge;
        for (const auto& [key, entry] : entries_) {
            if (entry.copy) {
                byAge.push_back({entry.lastFrame, key});
            }
        }
        std::sort(byAge.begin(), byAge.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [age, key] : byAge) {
            if (bytes_ <= kBudgetBytes) {
                break;
            }
            drop(entries_.find(key));
        }
    }
    ++frame_;
}

void DerivedPictures::clear() {
    for (auto& [key, entry] : entries_) {
        if (entry.copy) {
            SDL_DestroyTexture(entry.copy);
        }
    }
    entries_.clear();
    bytes_ = 0;
}

// Leaves out entries that are only noted or whose copy failed.
std::size_t DerivedPictures::count() const {
    std::size_t made = 0;
    for (const auto& [key, entry] : entries_) {
        made += entry.copy ? 1 : 0;
    }
    return made;
}

} // namespace platform
