/*
 * Collects a frame's drawing and then repeats only as much of it as the damage calls for. Between
 * begin and draw two records grow side by side: the mark calls feed digests to damage_, and the
 * add calls copy what is to be drawn into submissions_. draw asks damage_ for the changed boxes
 * and runs drawPass over the submissions once per box, or once with no box for the whole frame.
 * reach serves both records, so what is marked and what is drawn agree on the pixels touched.
 * begin must come first, since reach and the add calls clip to its size.
 */
#include "platform/render/KeptFrame.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/core/Log.h"

namespace platform {

// Vertices are digested as bytes: no padding may hold stray values.
static_assert(sizeof(Vertex) == 4 * sizeof(float) + sizeof(Color4B));

namespace {

constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ULL;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ULL;

// FNV-1a: each byte is mixed in before the multiply, so the order of the bytes counts. Passing the
// last result back in as hash chains several pieces into one digest.
std::uint64_t fnv(std::uint64_t hash, const void* bytes, std::size_t count) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < count; ++i) {
        hash = (hash ^ p[i]) * kFnvPrime;
    }
    return hash;
}

// Hashes the bytes of the object itself, so T must have no padding and equal values must have
// equal bytes.
template <typename T> std::uint64_t fnvValue(std::uint64_t hash, const T& value) {
    return fnv(hash, &value, sizeof value);
}

// Right and bottom edges are exclusive, so boxes that merely touch share nothing: x 0 with width
// 10 against x 10 gives x0 = x1 = 10, hence no box.
std::optional<KeptFrame::Box> intersection(const KeptFrame::Box& a, const KeptFrame::Box& b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w);
    const int y1 = std::min(a.y + a.h, b.y + b.h);
    if (x0 >= x1 || y0 >= y1) {
        return std::nullopt;
    }
    return KeptFrame::Box{x0, y0, x1 - x0, y1 - y0};
}

} // namespace

void KeptFrame::markTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                              const int* indices, int indexCount, const std::optional<Box>& clip) {
    // Triangles that reach no pixel add no digest, so movement outside the drawable or the clip
    // marks nothing as changed.
    const std::optional<Box> box = reach(vertices, indices, indexCount, clip);
    if (!box) {
        return;
    }
    std::uint64_t hash = fnvValue(kFnvOffset, reinterpret_cast<std::uintptr_t>(texture));
    // A texture smoothed or not samples other texels.
    hash = fnvValue(hash, texture && texture->isSmooth());
    hash = fnv(hash, vertices, std::size_t(vertexCount) * sizeof(Vertex));
    if (indices) {
        hash = fnv(hash, indices, std::size_t(indexCount) * sizeof(int));
    }
    // The box of negative size stands for no clip; intersection never yields one, so it stays
    // distinct from a clip it made.
    damage_.add(*box, fnvValue(hash, clip.value_or(Box{0, 0, -1, -1})));
}

std::optional<KeptFrame::Box> KeptFrame::reach(const Vertex* vertices, const int* indices,
                                               int indexCount,
                                               const std::optional<Box>& clip) const {
    if (indexCount <= 0) {
        return std::nullopt;
    }
    float left = vertices[indices ? indices[0] : 0].position.x;
    float top = vertices[indices ? indices[0] : 0].position.y;
    float right = left;
    float bottom = top;
    for (int i = 1; i < indexCount; ++i) {
        const Point& p = vertices[indices ? indices[i] : i].position;
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    // Far outside the drawable (or not a number) touches nothing of it.
    const Box all{0, 0, width_, height_};
    // Comparisons with NaN are false, so the test is written as a negation: a NaN edge then lands
    // in the early return instead of passing.
    if (!(right >= -1 && bottom >= -1 && left <= float(width_) + 1 && top <= float(height_) + 1)) {
        return std::nullopt;
    }
    // Clamped while still float, because converting a float beyond the range of int is undefined.
    // The limits lie just outside the drawable, so no visible pixel is lost.
    left = std::max(left, -1.0f);
    top = std::max(top, -1.0f);
    right = std::min(right, float(width_) + 1);
    bottom = std::min(bottom, float(height_) + 1);
    // A pixel more on each side than the corners reach: edges round either way.
    const int x0 = int(std::floor(left)) - 1;
    const int y0 = int(std::floor(top)) - 1;
    // Corners from 10.4 to 20.2 give x0 = 10 - 1 = 9 and a right edge of 21 + 1 = 22, a width of
    // 13.
    const Box corners{x0, y0, int(std::ceil(right)) + 1 - x0, int(std::ceil(bottom)) + 1 - y0};
    const std::optional<Box> inside = intersection(corners, all);
    return inside && clip ? intersection(*inside, *clip) : inside;
}

// Hashes the address, not what lies there: a thing redrawn in place counts as changed only if its
// detail differs too.
std::uint64_t KeptFrame::digest(const void* thing, std::uint64_t detail) {
    return fnvValue(fnvValue(kFnvOffset, reinterpret_cast<std::uintptr_t>(thing)), detail);
}

void KeptFrame::begin(int width, int height) {
    width_ = width;
    height_ = height;
    submissions_.clear();
    damage_.begin(width, height);
}

void KeptFrame::addClear(Color4B color, const std::optional<Color4B>& backing) {
    Submission clear;
    clear.color = color;
    clear.backing = backing;
    clear.bounds = Box{0, 0, width_, height_};
    submissions_.push_back(std::move(clear));
}

void KeptFrame::addPicture(SDL_Texture* picture, const std::optional<Box>& clip) {
    const Box all{0, 0, width_, height_};
    // The bounds are trimmed to the drawable and decide which passes the picture joins; the clip
    // is stored as given. The picture is held by bare pointer and must live until draw.
    const std::optional<Box> bounds = clip ? intersection(*clip, all) : all;
    if (!bounds) {
        return;
    }
    Submission copy;
    copy.kind = Submission::Kind::Picture;
    copy.drawn = picture;
    copy.clip = clip;
    copy.bounds = *bounds;
    submissions_.push_back(std::move(copy));
}

void KeptFrame::addGeometry(Texture* texture, SDL_Texture* drawn, const Vertex* vertices,
                            int vertexCount, const int* indices, int indexCount,
                            const std::optional<Box>& clip) {
    Submission geometry;
    geometry.kind = Submission::Kind::Geometry;
    geometry.texture = texture;
    geometry.drawn = drawn;
    // Copied, since drawing waits until draw and the caller's arrays may be gone by then.
    geometry.vertices.assign(vertices, vertices + vertexCount);
    geometry.indices.assign(indices, indices + indexCount);
    geometry.clip = clip;
    const std::optional<Box> bounds = reach(vertices, indices, indexCount, clip);
    if (!bounds) {
        return; // nothing of it can show
    }
    geometry.bounds = *bounds;
    submissions_.push_back(std::move(geometry));
}

int KeptFrame::draw(SDL_Renderer* renderer) {
    int made = 0;
    // finish also makes this frame the kept one, so it is called once per draw. An empty list of
    // boxes is not the same as no list: it means nothing changed, and no pass is made.
    if (std::optional<std::vector<Box>> passes = damage_.finish()) {
        for (const Box& pass : *passes) {
            made += drawPass(renderer, pass);
        }
    } else {
        made = drawPass(renderer, std::nullopt);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    // The last frame's textures are let go only here, after finish has compared its digests with
    // this frame's. Releasing them earlier could let a new texture take an old address and pass
    // for unchanged.
    held_.clear();
    for (Submission& submission : submissions_) {
        if (submission.texture) {
            held_.push_back(std::move(submission.texture));
        }
    }
    submissions_.clear();
    return made;
}

// Repeats the submissions in their original order, cut to the pass if there is one. Returns the
// draw calls made, where a clear with a backing counts as two.
int KeptFrame::drawPass(SDL_Renderer* renderer, const std::optional<Box>& pass) {
    int made = 0;
    std::optional<Box> lastClip;
    // Forces the first clip to be set even when it is none: lastClip starts out as none too, and
    // the renderer may still carry the clip of an earlier pass.
    bool clipSet = false;
    for (const Submission& submission : submissions_) {
        std::optional<Box> clip = submission.clip;
        if (pass) {
            if (!intersection(submission.bounds, *pass)) {
                continue;
            }
            // The pass narrows the submission's own clip: a clip at x 32 of 64 by 32 in a pass of
            // 64 by 64 at the origin leaves 32 by 32 at x 32. Nothing left means nothing to draw.
            clip = intersection(clip.value_or(*pass), *pass);
            if (!clip) {
                continue;
            }
        }
        const std::vector<int>* indices = &submission.indices;
        if (pass && submission.kind == Submission::Kind::Geometry) {
            // A batch spans the sprites of a sheet wherever they are: only its triangles that
            // reach the pass are drawn, and none when none does.
            passIndices_.clear();
            // Tests one triangle at a time against the narrowed clip. reach errs on the large
            // side, so a triangle may be drawn needlessly but none that shows is dropped; the clip
            // trims the rest.
            for (std::size_t i = 0; i + 2 < submission.indices.size(); i += 3) {
                if (reach(submission.vertices.data(), &submission.indices[i], 3, clip)) {
                    passIndices_.insert(passIndices_.end(),
                                        submission.indices.begin() + std::ptrdiff_t(i),
                                        submission.indices.begin() + std::ptrdiff_t(i + 3));
                }
            }
            if (passIndices_.empty()) {
                continue;
            }
            indices = &passIndices_;
        }
        if (!clipSet || clip != lastClip) {
            if (clip) {
                const SDL_Rect rect{clip->x, clip->y, clip->w, clip->h};
                SDL_RenderSetClipRect(renderer, &rect);
            } else {
                SDL_RenderSetClipRect(renderer, nullptr);
            }
            lastClip = clip;
            clipSet = true;
        }
        switch (submission.kind) {
        case Submission::Kind::Clear: {
            // A fill, unlike a clear, keeps to the clip and to a window's presentation area.
            const SDL_Rect all{0, 0, width_, height_};
            // The first fill replaces the kept pixels, alpha included, so nothing of the last
            // frame shines through. Blending is turned on only afterwards, for the colour laid
            // over a backing.
            const Color4B& first = submission.backing.value_or(submission.color);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, first.r, first.g, first.b, first.a);
            SDL_RenderFillRect(renderer, &all);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            if (submission.backing) {
                const Color4B& c = submission.color;
                SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
                SDL_RenderFillRect(renderer, &all);
                ++made;
            }
            break;
        }
        case Submission::Kind::Picture:
            SDL_RenderCopy(renderer, submission.drawn, nullptr, nullptr);
            break;
        case Submission::Kind::Geometry: {
            const Vertex* first = submission.vertices.data();
            // SDL reads position, colour and texture coordinate straight from the Vertex array,
            // stepping by its size. The cast relies on Color4B having the layout of SDL_Color. A
            // failed call is logged and still counted.
            if (SDL_RenderGeometryRaw(
                    renderer, submission.drawn, &first->position.x, sizeof(Vertex),
                    reinterpret_cast<const SDL_Color*>(&first->color), sizeof(Vertex),
                    &first->texCoord.x, sizeof(Vertex), int(submission.vertices.size()),
                    indices->data(), int(indices->size()), sizeof(int)) != 0) {
                log("Renderer: geometry not drawn: %s", SDL_GetError());
            }
            break;
        }
        }
        ++made;
    }
    return made;
}

// The textures can go at once here, because the digests that name their addresses are dropped with
// them.
void KeptFrame::forget() {
    damage_.forget();
    submissions_.clear();
    held_.clear();
}

} // namespace platform
