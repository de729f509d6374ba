#pragma once

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Geometry.h"
#include "platform/render/Renderer.h"

namespace platform {

class Texture;

// A part of a texture in 0..1 coordinates with v growing downwards, as the renderer takes them.
// Swapping left and right (or top and bottom) mirrors the picture.
struct TextureRegion {
    float left = 0, top = 0, right = 1, bottom = 1;

    // `rectInPixels` has its origin at the picture's top-left corner.
    static TextureRegion fromPixelRect(const Rect& rectInPixels, Size texturePixels);
    TextureRegion flipped(bool horizontally, bool vertically) const;
};

// Collects textured quads that share one texture and hands them to the renderer in one call.
// Quads are given in node space (y up) and mapped to pixels by the node's transform.
class QuadBatch {
public:
    void clear();
    bool empty() const { return vertices_.empty(); }

    // `local` is the quad in node space; its bottom-left corner takes the region's
    // (left, bottom), its top-right corner the region's (right, top).
    void addQuad(const AffineTransform& nodeToPixels, const Rect& local,
                 const TextureRegion& region, Color4B color);
    // Any convex polygon in node space, filled with one colour (no texture).
    void addConvexPolygon(const AffineTransform& nodeToPixels, const Point* points, int count,
                          Color4B color);

    // `texture` may be null for solid colour.
    void draw(Renderer& renderer, Texture* texture) const;

private:
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace platform
