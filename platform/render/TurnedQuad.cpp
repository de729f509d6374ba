/*
 * Recognises a turned rectangle in a pair of triangles and describes it by centre, two side
 * vectors and a texture span. match orders the four corners around the outline, then rejects the
 * pair at the first test that fails: colour, shape, right angles, texture direction. Only then
 * does it fill the result, so the later steps can rely on the earlier ones.
 */
#include "platform/render/TurnedQuad.h"

#include "platform/render/QuadCorners.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A turned sprite's corners are computed in floats a rounding error apart from an exact
// rectangle; far less than these is no visible shear.
constexpr float kSamePixel = 1.0f / 64;
// In texture coordinates, where 1 is the whole picture: across 1024 texels this allows 1/16 of a
// texel.
constexpr float kSameTexel = 1.0f / 16384;
// A bound on the cosine between two sides, about 0.22 degrees away from a right angle.
constexpr float kSquareEnough = 1.0f / 256;

bool nearPoint(Point a, Point b, float tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

} // namespace

std::optional<TurnedQuad> TurnedQuad::match(const Vertex* vertices, const int first[3],
                                            const int second[3]) {
    // Corners in order around the outline, so 0 and 2 are opposite, as are 1 and 3.
    int around[4];
    if (!quadCornersAround(first, second, around)) {
        return std::nullopt;
    }
    const Vertex& c0 = vertices[around[0]];
    const Vertex& c1 = vertices[around[1]];
    const Vertex& c2 = vertices[around[2]];
    const Vertex& c3 = vertices[around[3]];
    if (!sameColor(c0.color, c1.color) || !sameColor(c0.color, c2.color) ||
        !sameColor(c0.color, c3.color)) {
        return std::nullopt;
    }
    // A parallelogram in both spaces, with square corners on the drawable.
    if (!nearPoint(c0.position + c2.position, c1.position + c3.position, kSamePixel) ||
        !nearPoint(c0.texCoord + c2.texCoord, c1.texCoord + c3.texCoord, kSameTexel)) {
        return std::nullopt;
    }
    const Point side1 = c1.position - c0.position;
    const Point side2 = c3.position - c0.position;
    const float length1 = side1.length();
    const float length2 = side2.length();
    // The dot product is compared with the product of the lengths, which makes the test
    // independent of size. Sides of almost no length are refused first, since a zero side would
    // pass it.
    if (length1 < kSamePixel || length2 < kSamePixel ||
        std::fabs(side1.x * side2.x + side1.y * side2.y) > kSquareEnough * length1 * length2) {
        return std::nullopt;
    }
    // Each side runs along one texture axis only.
    const Point tex1 = c1.texCoord - c0.texCoord;
    const Point tex2 = c3.texCoord - c0.texCoord;
    const bool uAlongFirst = std::fabs(tex1.y) <= kSameTexel && std::fabs(tex2.x) <= kSameTexel;
    const bool uAlongSecond = std::fabs(tex1.x) <= kSameTexel && std::fabs(tex2.y) <= kSameTexel;
    // Both false means the texture is slanted against the sides; both true means it hardly changes
    // along either. With tex1 (0, 1) and tex2 (1, 0) only the second holds, so u runs along side2.
    if (uAlongFirst == uAlongSecond) {
        return std::nullopt;
    }
    const Point& uSide = uAlongFirst ? side1 : side2;
    const Point& vSide = uAlongFirst ? side2 : side1;
    const float du = uAlongFirst ? tex1.x : tex2.x;
    const float dv = uAlongFirst ? tex2.y : tex1.y;
    if (std::fabs(du) <= kSameTexel || std::fabs(dv) <= kSameTexel) {
        return std::nullopt;
    }
    TurnedQuad quad;
    quad.centre = (c0.position + c2.position) * 0.5f;
    // The axis points towards growing u: with side1 (10, 0) and u falling from 1 to 0 along it,
    // uAxis becomes (-10, 0). A mirrored picture thus shows in the axes, while uMin stays below
    // uMax.
    quad.uAxis = du > 0 ? uSide : uSide * -1.0f;
    quad.vAxis = dv > 0 ? vSide : vSide * -1.0f;
    quad.uMin = std::min({c0.texCoord.x, c1.texCoord.x, c2.texCoord.x, c3.texCoord.x});
    quad.uMax = std::max({c0.texCoord.x, c1.texCoord.x, c2.texCoord.x, c3.texCoord.x});
    quad.vMin = std::min({c0.texCoord.y, c1.texCoord.y, c2.texCoord.y, c3.texCoord.y});
    quad.vMax = std::max({c0.texCoord.y, c1.texCoord.y, c2.texCoord.y, c3.texCoord.y});
    quad.color = c0.color;
    return quad;
}

} // namespace platform
