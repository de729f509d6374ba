/*
 * Passes each drawing call to two renderers, the first always before the second. Both get the same
 * arguments unchanged, in pixels of the first one's frame, so the second should have the same size
 * for the pictures to match. Frames and clip rectangles are opened and closed on both, which keeps
 * their states in step within a frame.
 */
#include "platform/app/MirrorRenderer.h"

namespace platform {

void MirrorRenderer::beginFrame(Color4B clearColor) {
    first_->beginFrame(clearColor);
    second_->beginFrame(clearColor);
}

void MirrorRenderer::endFrame() {
    first_->endFrame();
    second_->endFrame();
}

void MirrorRenderer::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount,
                                   const int* indices, int indexCount) {
    first_->drawTriangles(texture, vertices, vertexCount, indices, indexCount);
    second_->drawTriangles(texture, vertices, vertexCount, indices, indexCount);
}

void MirrorRenderer::pushClipRect(const Rect& pixels) {
    first_->pushClipRect(pixels);
    second_->pushClipRect(pixels);
}

void MirrorRenderer::popClipRect() {
    first_->popClipRect();
    second_->popClipRect();
}

void MirrorRenderer::drawLine(Point a, Point b, Color4B color, float width) {
    first_->drawLine(a, b, color, width);
    second_->drawLine(a, b, color, width);
}

void MirrorRenderer::drawPoint(Point p, Color4B color, float size) {
    first_->drawPoint(p, color, size);
    second_->drawPoint(p, color, size);
}

} // namespace platform
