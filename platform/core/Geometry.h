/*
 * Small float value types for 2D layout: points, sizes, rectangles and the affine transforms that
 * map them. A rectangle stores an origin and a size and derives its edges when asked, so moving
 * the origin moves all the edges. Transforms are chained with `concat` in the order they should
 * take effect, and the result is then applied to points, sizes or whole rectangles. Equality is
 * exact, so values that went through different arithmetic may compare unequal by a rounding error.
 */
#pragma once

#include <cmath>

namespace platform {

struct Point {
    float x = 0;
    float y = 0;

    constexpr Point() = default;
    constexpr Point(float px, float py) : x(px), y(py) {}

    constexpr Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    constexpr Point operator*(float s) const { return {x * s, y * s}; }
    constexpr Point operator/(float s) const { return {x / s, y / s}; }
    Point& operator+=(Point o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Point& operator-=(Point o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Point&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Point o) const { return (*this - o).length(); }
    constexpr float dot(Point o) const { return x * o.x + y * o.y; }
    // Linear interpolation: this at t = 0, `to` at t = 1.
    constexpr Point lerp(Point to, float t) const { return *this + (to - *this) * t; }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(const Size&) const = default;
};

// The origin is the lowest corner only while width and height are not negative. With x = 0 and
// width = -2 the right edge is -2, left of the left edge, and `containsPoint` finds no point
// inside.
struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Point o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }
    // Edges included.
    constexpr bool containsPoint(Point p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Tests for a gap on either axis and negates it, so touching counts: squares of side 1 at x =
    // 0 and x = 1 intersect.
    constexpr bool intersectsRect(const Rect& o) const {
        return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
                 o.getMaxY() < getMinY());
    }
    // The smallest rectangle holding both.
    Rect unionWith(const Rect& o) const;
};

// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    // These defaults form the identity, which is why `identity` can return an empty initializer.
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y);
    static AffineTransform scaling(float sx, float sy);
    // Counter-clockwise by `radians` in a y-up space.
    static AffineTransform rotation(float radians);

    // For a quarter turn (a = 0, b = 1, c = -1, d = 0) the point (1, 0) goes to (0, 1).
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out tx and ty, since a size has no position. The result can be negative: mirroring x
    // turns (3, 2) into (-3, 2).
    Size applyToSize(Size s) const {
        return {a * s.width + c * s.height, b * s.width + d * s.height};
    }
    // The axis-aligned bounding box of the transformed rectangle.
    Rect applyToRect(const Rect& r) const;
    // This transform followed by `then`.
    AffineTransform concat(const AffineTransform& then) const;
    // Chaining a transform with its inverse gives the identity up to rounding, provided the
    // determinant a d - b c is not zero.
    AffineTransform inverted() const;
    bool operator==(const AffineTransform&) const = default;
};

} // namespace platform
