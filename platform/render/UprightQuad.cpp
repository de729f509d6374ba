#include "platform/render/UprightQuad.h"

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

bool sameColor(Color4B a, Color4B b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

} // namespace

std::optional<UprightQuad> UprightQuad::match(const Vertex* vertices, const int first[3],
                                              const int second[3]) {
    // The two vertices the triangles share are the diagonal; each triangle adds one corner.
    int shared[2];
    int sharedCount = 0;
    int ownFirst = -1;
    for (int i = 0; i < 3; ++i) {
        bool inSecond = first[i] == second[0] || first[i] == second[1] || first[i] == second[2];
        if (inSecond && sharedCount < 2) {
            shared[sharedCount++] = first[i];
        } else if (!inSecond) {
            ownFirst = first[i];
        }
    }
    if (sharedCount != 2 || ownFirst < 0 || shared[0] == shared[1]) {
        return std::nullopt;
    }
    int ownSecond = -1;
    for (int i = 0; i < 3; ++i) {
        if (second[i] != shared[0] && second[i] != shared[1]) {
            ownSecond = second[i];
        }
    }
    if (ownSecond < 0 || ownSecond == ownFirst) {
        return std::nullopt;
    }
    const Vertex& a = vertices[shared[0]];
    const Vertex& b = vertices[shared[1]];
    const Vertex& c = vertices[ownFirst];
    const Vertex& d = vertices[ownSecond];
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
