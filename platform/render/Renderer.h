#pragma once

#include <cstdint>
#include <functional>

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
    // The pixels worth drawing into: a node that knows its whole subtree lies outside them is
    // not walked. The drawable by default; a renderer that records whatever it is given (to
    // measure or replay it) answers a larger area.
    virtual Rect getVisibleArea() const { return Rect(Point(), getPixelSize()); }

    // Indexed triangles; a null texture draws the vertex colours alone.
    virtual void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount) = 0;
    // The new clip is the intersection with the current one.
    virtual void pushClipRect(const Rect& pixels) = 0;
    virtual void popClipRect() = 0;
    virtual void drawLine(Point a, Point b, Color4B color, float width) = 0;
    virtual void drawPoint(Point p, Color4B color, float size) = 0;

    // Draws what `paint` draws, from a picture of the whole drawable that the renderer keeps
    // for `owner` and paints again only when `key` changes, for parts of a scene that stay the
    // same for many frames (a map's tiles while the view is still). Answers false, having drawn
    // nothing, when the caller must draw directly: the renderer keeps no pictures, the key is
    // new (a picture pays off only once the same key comes back, so a moving view is drawn
    // directly), or what `paint` draws does not cover the whole drawable (a picture of a
    // partly transparent area cannot stand in for blending it). The picture goes away when a
    // frame passes without it.
    virtual bool drawCached(const void* owner, std::uint64_t key,
                            const std::function<void()>& paint) {
        (void)owner;
        (void)key;
        (void)paint;
        return false;
    }
};

} // namespace platform
