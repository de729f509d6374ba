#pragma once

#include <optional>

#include "platform/render/Renderer.h"

namespace platform {

// Two triangles that together cover a rectangle of the drawable at any turn, with one colour
// and the texture laid on as a picture (each texture axis along one side of the rectangle):
// what a turned sprite draws. A software renderer draws a recurring one from a kept copy
// already turned, with a blit.
struct TurnedQuad {
    // The rectangle's centre in drawable pixels (y down).
    Point centre;
    // Across the rectangle from its side where the texture's u is smallest to the side where it
    // is largest, and the same for v: their lengths are the rectangle's sides.
    Point uAxis, vAxis;
    // The texture coordinates the rectangle spans.
    float uMin, uMax, vMin, vMax;
    Color4B color;

    // The pair of triangles as a turned quad, or nothing when they are not one: corners that
    // make no rectangle, triangles that do not meet along its diagonal, a texture mapping
    // that is sheared or turned against the rectangle, or corners of different colours.
    static std::optional<TurnedQuad> match(const Vertex* vertices, const int first[3],
                                           const int second[3]);
};

} // namespace platform
