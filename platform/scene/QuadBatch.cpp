/*
 * Gathers coloured, optionally textured triangles and sends them to the renderer in one call. Each
 * shape appends its vertices, already in pixels, and indices that refer to them. The caller clears
 * the batch, adds shapes and then draws; drawing leaves the contents in place.
 */
#include "platform/scene/QuadBatch.h"

#include <utility>

namespace platform {

TextureRegion TextureRegion::fromPixelRect(const Rect& rectInPixels, Size texturePixels) {
    // An empty texture size divides by 1 instead of 0. In a 64 x 32 texture, the rectangle at (16,
    // 8) of size 32 x 16 gives 0.25..0.75 on both axes.
    float w = texturePixels.width > 0 ? texturePixels.width : 1;
    float h = texturePixels.height > 0 ? texturePixels.height : 1;
    return {rectInPixels.getMinX() / w, rectInPixels.getMinY() / h, rectInPixels.getMaxX() / w,
            rectInPixels.getMaxY() / h};
}

TextureRegion TextureRegion::flipped(bool horizontally, bool vertically) const {
    TextureRegion result = *this;
    if (horizontally) {
        std::swap(result.left, result.right);
    }
    if (vertically) {
        std::swap(result.top, result.bottom);
    }
    return result;
}

void QuadBatch::clear() {
    vertices_.clear();
    indices_.clear();
}

void QuadBatch::addQuad(const AffineTransform& nodeToPixels, const Rect& local,
                        const TextureRegion& region, Color4B color) {
    // Indices count from the start of the whole batch, so a second quad's corners are 4 to 7.
    int first = int(vertices_.size());
    vertices_.push_back({nodeToPixels.apply({local.getMinX(), local.getMinY()}),
                         {region.left, region.bottom},
                         color});
    vertices_.push_back({nodeToPixels.apply({local.getMaxX(), local.getMinY()}),
                         {region.right, region.bottom},
                         color});
    vertices_.push_back(
        {nodeToPixels.apply({local.getMinX(), local.getMaxY()}), {region.left, region.top}, color});
    vertices_.push_back({nodeToPixels.apply({local.getMaxX(), local.getMaxY()}),
                         {region.right, region.top},
                         color});
    // Corners are 0 bottom left, 1 bottom right, 2 top left and 3 top right; both triangles go
    // round in the same direction.
    for (int corner : {0, 1, 2, 1, 3, 2}) {
        indices_.push_back(first + corner);
    }
}

void QuadBatch::addConvexPolygon(const AffineTransform& nodeToPixels, const Point* points,
                                 int count, Color4B color) {
    if (count < 3) {
        return;
    }
    int first = int(vertices_.size());
    for (int i = 0; i < count; ++i) {
        vertices_.push_back({nodeToPixels.apply(points[i]), {0, 0}, color});
    }
    // A fan around the first point: five points give (0, 1, 2), (0, 2, 3) and (0, 3, 4). It relies
    // on the polygon being convex, as a fan can spill outside a concave one.
    for (int i = 1; i + 1 < count; ++i) {
        indices_.push_back(first);
        indices_.push_back(first + i);
        indices_.push_back(first + i + 1);
    }
}

void QuadBatch::draw(Renderer& renderer, Texture* texture) const {
    if (indices_.empty()) {
        return;
    }
    renderer.drawTriangles(texture, vertices_.data(), int(vertices_.size()), indices_.data(),
                           int(indices_.size()));
}

} // namespace platform
