#include "platform/render/SdlRendererBase.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/Log.h"

namespace platform {

// Vertices go to SDL as they are, with strides: the colour must be SDL's, the points two floats.
static_assert(sizeof(Color4B) == sizeof(SDL_Color) &&
              offsetof(Color4B, a) == offsetof(SDL_Color, a));
static_assert(sizeof(Point) == 2 * sizeof(float));

SdlRendererBase::SdlRendererBase(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRendererBase::~SdlRendererBase() {
    destroyRenderer();
}

void SdlRendererBase::destroyRenderer() {
    if (!renderer_) {
        return;
    }
    batchTexture_.reset();
    // SDL frees a renderer's textures with it; the textures must not keep dangling handles.
    Texture::forgetRenderer(renderer_);
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

void SdlRendererBase::beginFrame(Color4B clearColor) {
    batchVertices_.clear();
    batchIndices_.clear();
    batchTexture_.reset();
    clipStack_.clear();
    submissions_ = 0;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(renderer_);
}

void SdlRendererBase::finishFrame() {
    flush();
    lastFrameSubmissions_ = submissions_;
}

Size SdlRendererBase::getPixelSize() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Size(float(w), float(h));
}

void SdlRendererBase::flush() {
    if (batchIndices_.empty()) {
        batchVertices_.clear();
        return;
    }
    SDL_Texture* texture = batchTexture_ ? batchTexture_->textureFor(renderer_) : nullptr;
    if (batchTexture_ && !texture) {
        // The picture has no drawable copy (already reported); draw nothing rather than a
        // solid block.
        batchVertices_.clear();
        batchIndices_.clear();
        return;
    }
    const Vertex* first = batchVertices_.data();
    if (SDL_RenderGeometryRaw(renderer_, texture, &first->position.x, sizeof(Vertex),
                              reinterpret_cast<const SDL_Color*>(&first->color), sizeof(Vertex),
                              &first->texCoord.x, sizeof(Vertex), int(batchVertices_.size()),
                              batchIndices_.data(), int(batchIndices_.size()), sizeof(int)) != 0) {
        log("Renderer: geometry not drawn: %s", SDL_GetError());
    }
    ++submissions_;
    batchVertices_.clear();
    batchIndices_.clear();
}

bool SdlRendererBase::clippedAway() const {
    return !clipStack_.empty() && (clipStack_.back().w <= 0 || clipStack_.back().h <= 0);
}

void SdlRendererBase::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount,
                                    const int* indices, int indexCount) {
    if (!vertices || vertexCount <= 0 || clippedAway()) {
        return;
    }
    if (!indices) {
        indexCount = vertexCount;
    }
    if (indexCount <= 0 || indexCount % 3 != 0) {
        log("Renderer: %d indices do not make whole triangles; not drawn", indexCount);
        return;
    }
    if (indices) {
        for (int i = 0; i < indexCount; ++i) {
            if (indices[i] < 0 || indices[i] >= vertexCount) {
                log("Renderer: index %d outside %d vertices; not drawn", indices[i], vertexCount);
                return;
            }
        }
    }
    if (texture && !texture->textureFor(renderer_)) {
        return;
    }
    if (batchTexture_.get() != texture || batchHasTexture_ != (texture != nullptr)) {
        flush();
        batchTexture_ = texture;
        batchHasTexture_ = texture != nullptr;
    }
    int base = int(batchVertices_.size());
    batchVertices_.insert(batchVertices_.end(), vertices, vertices + vertexCount);
    for (int i = 0; i < indexCount; ++i) {
        batchIndices_.push_back(base + (indices ? indices[i] : i));
    }
}

void SdlRendererBase::pushClipRect(const Rect& pixels) {
    int x0 = int(std::floor(pixels.getMinX()));
    int y0 = int(std::floor(pixels.getMinY()));
    int x1 = int(std::ceil(pixels.getMaxX()));
    int y1 = int(std::ceil(pixels.getMaxY()));
    if (!clipStack_.empty()) {
        const ClipRect& outer = clipStack_.back();
        x0 = std::max(x0, outer.x);
        y0 = std::max(y0, outer.y);
        x1 = std::min(x1, outer.x + outer.w);
        y1 = std::min(y1, outer.y + outer.h);
    }
    flush();
    clipStack_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    applyClip();
}

void SdlRendererBase::popClipRect() {
    if (clipStack_.empty()) {
        log("Renderer: clip rect popped with none pushed");
        return;
    }
    flush();
    clipStack_.pop_back();
    applyClip();
}

void SdlRendererBase::applyClip() {
    if (clipStack_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const ClipRect& clip = clipStack_.back();
    if (clip.w <= 0 || clip.h <= 0) {
        return; // nothing is drawn while it is on top
    }
    SDL_Rect rect{clip.x, clip.y, clip.w, clip.h};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRendererBase::appendQuad(const Point corners[4], Color4B color) {
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        quad[i] = Vertex{corners[i], Point(0, 0), color};
    }
    static constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
    drawTriangles(nullptr, quad, 4, kQuadIndices, 6);
}

void SdlRendererBase::drawLine(Point a, Point b, Color4B color, float width) {
    Point along = b - a;
    float length = along.length();
    if (length <= 0) {
        drawPoint(a, color, width);
        return;
    }
    float half = std::max(width, 1.0f) / 2;
    Point across = Point(-along.y, along.x) * (half / length);
    Point corners[4] = {a + across, b + across, b - across, a - across};
    appendQuad(corners, color);
}

void SdlRendererBase::drawPoint(Point p, Color4B color, float size) {
    float half = std::max(size, 1.0f) / 2;
    Point corners[4] = {Point(p.x - half, p.y - half), Point(p.x + half, p.y - half),
                        Point(p.x + half, p.y + half), Point(p.x - half, p.y + half)};
    appendQuad(corners, color);
}

} // namespace platform
