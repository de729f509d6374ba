/*
 * Counts drawing requests into running totals and into the open frame; endFrame copies the frame's
 * counts to lastFrame_, so lastFrame() keeps showing the previous frame while a new one is being
 * counted.
 */
#include "platform/render/HeadlessRenderer.h"

#include "platform/core/Log.h"

namespace platform {

void HeadlessRenderer::beginFrame(Color4B clearColor) {
    ++totals_.framesBegun;
    frame_ = Counts{};
    clearColor_ = clearColor;
    clipDepth_ = 0;
}

void HeadlessRenderer::endFrame() {
    ++totals_.framesEnded;
    lastFrame_ = frame_;
}

void HeadlessRenderer::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount,
                                     const int* indices, int indexCount) {
    if (!vertices || vertexCount <= 0) {
        return;
    }
    // Without indices the vertices are taken three at a time: 6 vertices give 2 triangles, and
    // leftovers are dropped by the division.
    int triangles = (indices ? indexCount : vertexCount) / 3;
    for (Counts* counts : {&totals_, &frame_}) {
        ++counts->triangleCalls;
        if (texture) {
            ++counts->texturedTriangleCalls;
        }
        counts->triangles += triangles;
    }
}

void HeadlessRenderer::pushClipRect(const Rect&) {
    ++totals_.clipPushes;
    ++frame_.clipPushes;
    ++clipDepth_;
}

void HeadlessRenderer::popClipRect() {
    // An unmatched pop is logged but not counted, so the depth stays at zero or above.
    if (clipDepth_ == 0) {
        log("Renderer: clip rect popped with none pushed");
        return;
    }
    ++totals_.clipPops;
    ++frame_.clipPops;
    --clipDepth_;
}

void HeadlessRenderer::drawLine(Point, Point, Color4B, float) {
    ++totals_.lines;
    ++frame_.lines;
}

void HeadlessRenderer::drawPoint(Point, Color4B, float) {
    ++totals_.points;
    ++frame_.points;
}

void HeadlessRenderer::resetCounts() {
    totals_ = Counts{};
    frame_ = Counts{};
    lastFrame_ = Counts{};
}

} // namespace platform
