#pragma once

#include "platform/render/Renderer.h"

namespace platform {

// Draws every call on two renderers: the window and an offscreen copy, for screenshots of a
// windowed run. Neither is owned; the first one's pixel size is the frame's.
class MirrorRenderer : public Renderer {
public:
    MirrorRenderer(Renderer& first, Renderer& second) : first_(&first), second_(&second) {}
    void setSecond(Renderer& second) { second_ = &second; }

    void beginFrame(Color4B clearColor) override;
    void endFrame() override;
    Size getPixelSize() const override { return first_->getPixelSize(); }
    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override;
    void pushClipRect(const Rect& pixels) override;
    void popClipRect() override;
    void drawLine(Point a, Point b, Color4B color, float width) override;
    void drawPoint(Point p, Color4B color, float size) override;

private:
    Renderer* first_;
    Renderer* second_;
};

} // namespace platform
