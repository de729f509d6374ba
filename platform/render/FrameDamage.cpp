#include "platform/render/FrameDamage.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace platform {

namespace {

// A tile's digest follows the order of what is drawn over it: the same things in another order
// make other pixels.
std::uint64_t mix(std::uint64_t tile, std::uint64_t digest) {
    std::uint64_t z = tile + digest + 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

long long area(const FrameDamage::Box& box) {
    return (long long)box.w * box.h;
}

FrameDamage::Box joined(const FrameDamage::Box& a, const FrameDamage::Box& b) {
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w);
    const int y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

void FrameDamage::begin(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    columns_ = (width_ + kTileSide - 1) / kTileSide;
    rows_ = (height_ + kTileSide - 1) / kTileSide;
    tiles_.assign(std::size_t(columns_) * std::size_t(rows_), 0);
}

void FrameDamage::add(Box box, std::uint64_t digest) {
    const int x0 = std::max(box.x, 0);
    const int y0 = std::max(box.y, 0);
    const int x1 = std::min(box.x + box.w, width_);
    const int y1 = std::min(box.y + box.h, height_);
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    for (int row = y0 / kTileSide; row <= (y1 - 1) / kTileSide; ++row) {
        for (int column = x0 / kTileSide; column <= (x1 - 1) / kTileSide; ++column) {
            std::uint64_t& tile =
                tiles_[std::size_t(row) * std::size_t(columns_) + std::size_t(column)];
            tile = mix(tile, digest);
        }
    }
}

std::optional<std::vector<FrameDamage::Box>> FrameDamage::finish() {
    const bool comparable = kept_.size() == tiles_.size() && keptWidth_ == width_ &&
                            keptHeight_ == height_ && !tiles_.empty();
    std::optional<std::vector<Box>> boxes;
    if (comparable) {
        boxes = changedBoxes();
        long long covered = 0;
        for (const Box& box : *boxes) {
            covered += area(box);
        }
        // Past about half of the drawable, the passes cost more than one whole frame.
        if (2 * covered > (long long)width_ * height_) {
            boxes.reset();
        }
    }
    kept_.swap(tiles_);
    keptWidth_ = width_;
    keptHeight_ = height_;
    return boxes;
}

std::vector<FrameDamage::Box> FrameDamage::changedBoxes() const {
    // Runs of changed tiles along each row, grown downwards while the row below has the same.
    std::vector<Box> boxes;
    std::vector<std::size_t> open; // boxes that reached the row above
    for (int row = 0; row < rows_; ++row) {
        std::vector<std::size_t> reached;
        for (int column = 0; column < columns_;) {
            const auto at = [&](int c) {
                const std::size_t i = std::size_t(row) * std::size_t(columns_) + std::size_t(c);
                return tiles_[i] != kept_[i];
            };
            if (!at(column)) {
                ++column;
                continue;
            }
            int end = column;
            while (end < columns_ && at(end)) {
                ++end;
            }
            const Box run{column * kTileSide, row * kTileSide, (end - column) * kTileSide,
                          kTileSide};
            auto above = std::find_if(open.begin(), open.end(), [&](std::size_t i) {
                return boxes[i].x == run.x && boxes[i].w == run.w;
            });
            if (above != open.end()) {
                boxes[*above].h += kTileSide;
                reached.push_back(*above);
            } else {
                boxes.push_back(run);
                reached.push_back(boxes.size() - 1);
            }
            column = end;
        }
        open.swap(reached);
    }
    // Join the two boxes whose join adds the fewest pixels until few are left. Joined boxes may
    // overlap others: a pass draws its pixels from the frame's first, covering draw, so a pixel
    // drawn twice comes out the same.
    while (int(boxes.size()) > kMostBoxes) {
        std::size_t best = 0;
        std::size_t other = 1;
        long long least = std::numeric_limits<long long>::max();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const long long added =
                    area(joined(boxes[i], boxes[j])) - area(boxes[i]) - area(boxes[j]);
                if (added < least) {
                    least = added;
                    best = i;
                    other = j;
                }
            }
        }
        boxes[best] = joined(boxes[best], boxes[other]);
        boxes.erase(boxes.begin() + std::ptrdiff_t(other));
    }
    // Tiles at the right and bottom edges reach past the drawable.
    for (Box& box : boxes) {
        box.w = std::min(box.w, width_ - box.x);
        box.h = std::min(box.h, height_ - box.y);
    }
    return boxes;
}

} // namespace platform
