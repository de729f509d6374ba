#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// Which parts of a drawable that keeps its pixels from one frame to the next must be drawn
// again. Everything a frame draws is described, in order, by the box of pixels it may touch
// and a digest of what it is; the drawable is cut into square tiles, and a tile whose sequence
// of digests differs from the last frame's has changed. The tiles left alone show the same
// pixels as last time, since drawing the same things over a pixel in the same order gives the
// same result.
class FrameDamage {
public:
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Box&) const = default;
    };
    static constexpr int kTileSide = 32;
    // Each box is a pass over what the frame draws there; past this many, nearby boxes are
    // joined (a pass costs more than the few pixels a join adds).
    static constexpr int kMostBoxes = 6;

    // A new frame of the drawable's size.
    void begin(int width, int height);
    // Something drawn over `box` (clipped to the drawable), in drawing order.
    void add(Box box, std::uint64_t digest);
    // The boxes to draw again, covering every changed tile; none when nothing changed. Empty
    // optional when the whole frame must be drawn: nothing is kept (the first frame, a new
    // size, `forget`), or so much changed that one whole pass costs less. This frame becomes
    // the kept one.
    std::optional<std::vector<Box>> finish();
    // The drawable's pixels are gone (lost, cleared, resized): the next frame draws all.
    void forget() { kept_.clear(); }

private:
    std::vector<Box> changedBoxes() const;

    int width_ = 0;
    int height_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::uint64_t> tiles_;
    std::vector<std::uint64_t> kept_;
    int keptWidth_ = 0;
    int keptHeight_ = 0;
};

} // namespace platform
