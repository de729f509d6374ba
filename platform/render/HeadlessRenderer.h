#pragma once

#include "platform/render/Renderer.h"

namespace platform {

// Draws nothing; counts what it was asked to draw, so a headless run or a test can see that a
// frame was drawn and roughly what went into it.
class HeadlessRenderer : public Renderer {
public:
    struct Counts {
        int framesBegun = 0;
        int framesEnded = 0;
        int triangleCalls = 0;
        int texturedTriangleCalls = 0;
        int triangles = 0;
        int lines = 0;
        int points = 0;
        int clipPushes = 0;
        int clipPops = 0;
    };

    explicit HeadlessRenderer(Size pixelSize = Size(960, 640)) : pixelSize_(pixelSize) {}

    void beginFrame(Color4B clearColor) override;
    void endFrame() override;
    Size getPixelSize() const override { return pixelSize_; }
    void setPixelSize(Size pixelSize) { pixelSize_ = pixelSize; }
    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override;
    void pushClipRect(const Rect& pixels) override;
    void popClipRect() override;
    void drawLine(Point a, Point b, Color4B color, float width) override;
    void drawPoint(Point p, Color4B color, float size) override;

    // Everything since construction or resetCounts.
    const Counts& totals() const { return totals_; }
    // What the last finished frame drew (framesBegun/framesEnded stay 0 in it).
    const Counts& lastFrame() const { return lastFrame_; }
    Color4B lastClearColor() const { return clearColor_; }
    int clipDepth() const { return clipDepth_; }
    void resetCounts();

private:
    Size pixelSize_;
    Counts totals_;
    Counts frame_;
    Counts lastFrame_;
    Color4B clearColor_{0, 0, 0, 255};
    int clipDepth_ = 0;
};

} // namespace platform
