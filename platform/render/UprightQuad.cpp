#include "platform/render/UprightQuad.h"

#include "platform/render/QuadCorners.h"

#include <cmath>

namespace platform {

namespace {

// Transforms without a turn still give corners a rounding error apart (a half turn's sine is
// not exactly zero); far less than this is not a visible slant.
constexpr float kSamePixel = 1.0f / 256;
constexpr float kSameTexel = 1.0f / 65536;

bool near(float a, float b, float tolerance) {
    return std::fabs(a - b) <= tolerance;
}

} // namespace

std::optional<UprightQuad> UprightQuad::match(const Vertex* vertices, const int first[3],
                                              const int second[3]) {
    // The two vertices the triangles share are the diagonal; each triangle adds one corner.
    int around[4];
    if (!quadCornersAround(first, second, around)) {
        return std::nullopt;
    }
    const Vertex& a = vertices[around[0]];
    const Vertex& b = vertices[around[2]];
    const Vertex& c = vertices[around[1]];
    const Vertex& d = vertices[around[3]];
    if (!sameColor(a.color, b.color) || !sameColor(a.color, c.color) ||
        !sameColor(a.color, d.color)) {
        return std::nullopt;
    }
    // The diagonal's ends differ in both axes; each other corner takes x from one end and y
    // from the other, and its texture coordinates follow the same ends.
    Point pa = a.position;
    Point pb = b.position;
    if (near(pa.x, pb.x, kSamePixel) || near(pa.y, pb.y, kSamePixel)) {
        return std::nullopt;
    }
    auto isCorner = [&](const Vertex& v) {
        bool xFromA =
            near(v.position.x, pa.x, kSamePixel) && near(v.texCoord.x, a.texCoord.x, kSameTexel);
        bool xFromB =
            near(v.position.x, pb.x, kSamePixel) && near(v.texCoord.x, b.texCoord.x, kSameTexel);
        bool yFromA =
            near(v.position.y, pa.y, kSamePixel) && near(v.texCoord.y, a.texCoord.y, kSameTexel);
        bool yFromB =
            near(v.position.y, pb.y, kSamePixel) && near(v.texCoord.y, b.texCoord.y, kSameTexel);
        return (xFromA && yFromB) || (xFromB && yFromA);
    };
    if (!isCorner(c) || !isCorner(d)) {
        return std::nullopt;
    }
    // Opposite corners: one takes x from a, the other from b.
    if (near(c.position.x, d.position.x, kSamePixel)) {
        return std::nullopt;
    }
    const Vertex& left = pa.x < pb.x ? a : b;
    const Vertex& right = pa.x < pb.x ? b : a;
    const Vertex& top = pa.y < pb.y ? a : b;
    const Vertex& bottom = pa.y < pb.y ? b : a;
    return UprightQuad{left.position.x,   top.position.y,    right.position.x,
                       bottom.position.y, left.texCoord.x,   right.texCoord.x,
                       top.texCoord.y,    bottom.texCoord.y, a.color};
}

} // namespace platform
