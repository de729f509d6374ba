#pragma once

#include <optional>

#include "platform/render/Renderer.h"

namespace platform {

// Two triangles that together cover an upright rectangle of the drawable with one colour and a
// texture mapped without turning (each texture axis follows one drawable axis, either way
// round). SDL's software renderer copies such a rectangle with a blit, many times faster than
// rasterising its triangles, and a mirror is only a flip of that blit.
struct UprightQuad {
    // Drawable pixels: left < right, top < bottom (y down).
    float left, top, right, bottom;
    // The texture coordinates at the left and right edges and at the top and bottom edges;
    // uLeft > uRight means the picture is mirrored left to right.
    float uLeft, uRight, vTop, vBottom;
    Color4B color;

    // The pair of triangles as an upright quad, or nothing when they are not one: corners that
    // do not make an upright rectangle, triangles that do not meet along its diagonal, a turned
    // texture mapping, or corners of different colours.
    static std::optional<UprightQuad> match(const Vertex* vertices, const int first[3],
                                            const int second[3]);
};

} // namespace platform
