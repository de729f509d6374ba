#pragma once

#include "platform/core/Color.h"

namespace platform {

// Two triangles that make one quad share a diagonal. The corners in order around the quad: a
// shared one, the first triangle's own, the other shared one, the second triangle's own; false
// when the triangles share no diagonal.
bool quadCornersAround(const int first[3], const int second[3], int around[4]);

inline bool sameColor(Color4B a, Color4B b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

} // namespace platform
