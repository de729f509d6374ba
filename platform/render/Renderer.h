#pragma once

#include "platform/core/Color.h"
#include "platform/core/Geometry.h"

namespace platform {

class Texture;

// One corner of a triangle as the backends take it.
struct Vertex {
    Point position; // window pixels, y down
    Point texCoord; // 0..1 across the texture
    Color4B color;  // multiplies the texture's colour and alpha
};

// The only thing the scene graph draws through. Every coordinate is in drawable pixels with the
// origin at the top-left; blending is straight (non-premultiplied) alpha.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame(Color4B clearColor) = 0;
    // Presents the frame (window) or keeps it for reading (offscreen).
    virtual void endFrame() = 0;
    virtual Size getPixelSize() const = 0;

    // Indexed triangles; a null texture draws the vertex colours alone.
    virtual void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount) = 0;
    // The new clip is the intersection with the current one.
    virtual void pushClipRect(const Rect& pixels) = 0;
    virtual void popClipRect() = 0;
    virtual void drawLine(Point a, Point b, Color4B color, float width) = 0;
    virtual void drawPoint(Point p, Color4B color, float size) = 0;
};

} // namespace platform
