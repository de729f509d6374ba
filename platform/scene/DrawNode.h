#pragma once

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Geometry.h"
#include "platform/scene/ColorCascade.h"
#include "platform/scene/Node.h"
#include "platform/scene/QuadBatch.h"

namespace platform {

// Shapes kept until cleared and drawn every frame in node space: dots, thick segments and
// convex polygons with an optional border. The node's displayed opacity multiplies the
// shapes' alpha.
class DrawNode : public Node, public ColorCascade {
public:
    static DrawNode* create();
    bool init() override;

    void drawDot(const Point& position, float radius, const Color4F& color);
    // A segment `2 * radius` thick with round ends.
    void drawSegment(const Point& from, const Point& to, float radius, const Color4F& color);
    // A convex polygon filled with `fill`; a border `2 * borderWidth` thick is centred on its
    // edges when borderWidth > 0. Fewer than three points draw nothing.
    void drawPolygon(const Point* vertices, int count, const Color4F& fill, float borderWidth,
                     const Color4F& borderColor);
    void drawPolygon(const std::vector<Point>& vertices, const Color4F& fill, float borderWidth,
                     const Color4F& borderColor);
    void clear();

    // The box around everything drawn, in node space; empty (zero size at the origin) when
    // nothing is.
    Rect shapesBounds() const;
    bool hasShapes() const { return !shapes_.empty(); }

    void draw(RenderContext& context, const AffineTransform& nodeToPixels) override;

protected:
    DrawNode() = default;
    template <class T, class... Args> friend T* createWithInit(Args&&... args);

private:
    // Each shape is a convex outline, filled with one colour.
    struct Shape {
        std::vector<Point> outline;
        Color4F color;
    };
    void addShape(std::vector<Point> outline, const Color4F& color);

    std::vector<Shape> shapes_;
    QuadBatch batch_;
};

} // namespace platform
