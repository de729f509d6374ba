#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/RefPtr.h"
#include "platform/render/FrameDamage.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// A frame's submissions held back until its end, for a drawable that keeps its pixels from one
// frame to the next (a page's canvas asked to preserve its drawing): only the parts that
// FrameDamage finds changed are drawn again, each as a pass over the submissions that reach it,
// clipped to it. Software rasterisers pay for every pixel a frame covers, and most of a battle's
// frame (the map, the counters) is the same as the last one's.
//
// The frame's first submission must cover the whole drawable opaquely (the clear, or an opaque
// picture of it): a pass starts from it, so a pixel in two passes comes out the same.
class KeptFrame {
public:
    using Box = FrameDamage::Box;

    void begin(int width, int height);
    // What is drawn over `box`, in drawing order; what the frame's pixels depend on.
    void mark(Box box, std::uint64_t digest) { damage_.add(box, digest); }
    // The same for a drawTriangles call (null indices: the vertices in order): the pixels its
    // triangles may touch, and its texture, how that samples, its vertices and clip.
    void markTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount, const std::optional<Box>& clip);
    // Filled with `color`, blending nothing; with a backing, filled with that and `color`
    // blended over it (a translucent frame colour over a window's bars).
    void addClear(Color4B color, const std::optional<Color4B>& backing);
    // Triangles of one texture (or none), under `clip` (none: the whole drawable). The texture
    // is held until the next frame has been drawn, so that no new texture takes its address
    // while the digests still name it.
    void addGeometry(Texture* texture, SDL_Texture* drawn, const Vertex* vertices, int vertexCount,
                     const int* indices, int indexCount, const std::optional<Box>& clip);
    // A picture of the whole drawable, copied without blending, under `clip`.
    void addPicture(SDL_Texture* picture, const std::optional<Box>& clip);
    // Draws the changed parts (all of it when nothing is kept) and answers the submissions
    // made; the clip rectangle is left unset.
    int draw(SDL_Renderer* renderer);
    // The kept pixels are gone: the next frame draws all of itself. Lets go of the textures.
    void forget();

    // A digest of a thing drawn (a picture, a colour) and what tells its looks apart.
    static std::uint64_t digest(const void* thing, std::uint64_t detail);

private:
    struct Submission {
        enum class Kind { Clear, Geometry, Picture } kind = Kind::Clear;
        RefPtr<Texture> texture;
        SDL_Texture* drawn = nullptr;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        std::optional<Box> clip;
        Box bounds;
        Color4B color{};
        std::optional<Color4B> backing;
    };
    int drawPass(SDL_Renderer* renderer, const std::optional<Box>& pass);
    // The pixels that triangles may touch, inside the clip and the drawable.
    std::optional<Box> reach(const Vertex* vertices, const int* indices, int indexCount,
                             const std::optional<Box>& clip) const;

    int width_ = 0;
    int height_ = 0;
    FrameDamage damage_;
    std::vector<Submission> submissions_;
    std::vector<RefPtr<Texture>> held_;
    std::vector<int> passIndices_;
};

} // namespace platform
