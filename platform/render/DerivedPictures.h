#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "platform/core/Color.h"
#include "platform/core/RefPtr.h"
#include "platform/render/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// Copies of picture regions already mirrored and scaled to the size they are blitted at, kept
// for a software renderer. SDL's software renderer mirrors a picture through two temporary
// pictures on every call, and scales a translucent one through another; with a kept copy each
// later draw is a plain blit. An enemy's bones, drawn mirrored by every enemy facing right, are
// the common case. Turned copies stand in for turned sprites (tower heads, shells), which SDL
// would otherwise rasterise as triangles: the turn is rounded to a step of kTurnSteps to the
// whole turn, fine enough that the edge of a large sprite moves less than half a pixel.
//
// A copy is made the second time the same one is asked for (a copy drawn once would only cost
// more), and goes when it has not been drawn for a while or when the copies outgrow their
// budget (oldest first), so their memory stays bounded. The budget grows with the drawable:
// at twice the scale every copy has four times the pixels, and a fixed budget would remake
// them every frame.
class DerivedPictures {
public:
    static constexpr std::size_t kLeastBudgetBytes = 4u << 20;
    static constexpr std::size_t kBudgetBytesPerPixel = 16;
    static constexpr int kIdleFrames = 120;
    static constexpr int kTurnSteps = 720;

    explicit DerivedPictures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~DerivedPictures();
    DerivedPictures(const DerivedPictures&) = delete;
    DerivedPictures& operator=(const DerivedPictures&) = delete;

    // The copy of the region (x, y, w, h) of `texture`'s pixels, mirrored as `flip` (SDL's
    // flip flags) says, at `width` x `height` pixels; null while there is none (yet).
    // `drawable` is the texture's copy for this renderer, read for the pixels when it can be.
    SDL_Texture* find(Texture* texture, SDL_Texture* drawable, int x, int y, int w, int h, int flip,
                      int width, int height);
    // The same region mirrored as `flip` says, at `width` x `height` pixels, tinted, then
    // turned clockwise on the drawable (y down) by `step` of kTurnSteps to the whole turn, in a
    // copy of the box around it whose centre is the picture's (and clear outside the picture);
    // null while there is none (yet). The tint multiplies the colours as SDL's colour
    // modulation does, so that the copy is blitted without it: SDL blends a modulated picture
    // several times slower than a plain one. Each tint has a copy of its own; a tint that
    // changes every frame is never kept.
    SDL_Texture* findTurned(Texture* texture, SDL_Texture* drawable, int x, int y, int w, int h,
                            int flip, int width, int height, int step,
                            Color3B tint = Color3B{255, 255, 255});
    // The drawable's size, which sets the budget.
    void setDrawableSize(int widthPixels, int heightPixels);
    std::size_t budgetBytes() const { return budget_; }
    // The end of a frame: idle copies and those over the budget go.
    void endFrame();
    // Frees every copy (the renderer is going away or lost its context).
    void clear();
    std::size_t count() const;
    std::size_t bytes() const { return bytes_; }

private:
    struct Key {
        const Texture* texture;
        int x, y, w, h, flip, width, height;
        // 0: not turned; otherwise one more than the steps turned.
        int turn = 0;
        // Red, green and blue, 8 bits each, multiplying the picture's (white: none).
        int tint = 0xffffff;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Entry {
        RefPtr<Texture> texture; // keeps the key's pointer from being reused
        SDL_Texture* copy = nullptr;
        std::uint64_t lastFrame = 0;
        std::size_t bytes = 0;
    };
    SDL_Texture* lookUp(Texture* texture, SDL_Texture* drawable, const Key& key);
    SDL_Texture* make(Texture* texture, SDL_Texture* drawable, const Key& key);
    // The region's pixels as an ARGB picture of its size.
    static SDL_Surface* cutOut(Texture* texture, SDL_Texture* drawable, const Key& key);
    void drop(std::unordered_map<Key, Entry, KeyHash>::iterator entry);

    SDL_Renderer* renderer_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::uint64_t frame_ = 1;
    std::size_t bytes_ = 0;
    std::size_t budget_ = kLeastBudgetBytes;
};

} // namespace platform
