#pragma once

#include <vector>

#include "platform/core/RefPtr.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

struct SDL_Renderer;

namespace platform {

// What the window and offscreen backends share: both draw through an SDL renderer. Triangles
// are gathered while the texture stays the same and go out as one geometry call, so a run of
// sprites on one sheet costs one submission.
class SdlRendererBase : public Renderer {
public:
    ~SdlRendererBase() override;
    SdlRendererBase(const SdlRendererBase&) = delete;
    SdlRendererBase& operator=(const SdlRendererBase&) = delete;

    void beginFrame(Color4B clearColor) override;
    Size getPixelSize() const override;
    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override;
    void pushClipRect(const Rect& pixels) override;
    void popClipRect() override;
    void drawLine(Point a, Point b, Color4B color, float width) override;
    void drawPoint(Point p, Color4B color, float size) override;

    SDL_Renderer* getSdlRenderer() const { return renderer_; }
    // Geometry submissions made in the last finished frame (to see how well draws batch).
    int getLastFrameSubmissions() const { return lastFrameSubmissions_; }

protected:
    // Takes ownership of the renderer.
    explicit SdlRendererBase(SDL_Renderer* renderer);
    // Sends what is gathered; the subclass's endFrame calls this before presenting or reading.
    void flush();
    void finishFrame();
    // Frees the renderer (idempotent); a subclass whose target must outlive it calls this first.
    void destroyRenderer();

private:
    struct ClipRect {
        int x, y, w, h;
    };
    void applyClip();
    bool clippedAway() const;
    void appendQuad(const Point corners[4], Color4B color);

    SDL_Renderer* renderer_;
    RefPtr<Texture> batchTexture_;
    bool batchHasTexture_ = false;
    std::vector<Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    std::vector<ClipRect> clipStack_;
    int submissions_ = 0;
    int lastFrameSubmissions_ = 0;
};

} // namespace platform
