#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/RefPtr.h"
#include "platform/render/DerivedPictures.h"
#include "platform/render/KeptFrame.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

struct TurnedQuad;
struct UprightQuad;

// What the window and offscreen backends share: both draw through an SDL renderer. Triangles
// are gathered while the texture stays the same and go out as one geometry call, so a run of
// sprites on one sheet costs one submission. Triangles and quads that lie wholly outside the
// drawable (or the clip) are dropped before they reach SDL.
class SdlRendererBase : public Renderer {
public:
    // How triangles reach SDL.
    enum class TrianglePath {
        // Everything as gathered geometry: what a GPU draws best (the default there).
        Batched,
        // Quads that cover an upright rectangle (mirrored or not, any scale) as blits, the rest
        // as gathered geometry: SDL's software rasteriser copies a rectangle many times faster
        // than it fills its two triangles (the default of a software renderer).
        UprightBlits,
        // Every triangle on its own, so that SDL rasterises each one: the general path, for
        // comparing the others against it.
        OneByOne,
    };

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
    bool drawCached(const void* owner, std::uint64_t key,
                    const std::function<void()>& paint) override;

    SDL_Renderer* getSdlRenderer() const { return renderer_; }
    bool isSoftware() const { return software_; }
    TrianglePath getTrianglePath() const { return path_; }
    void setTrianglePath(TrianglePath path);
    // The drawable keeps its pixels from one frame to the next (a page's canvas that preserves
    // its drawing): a frame is then held back to its end and only what changed since the last
    // one is drawn again (KeptFrame). Set between frames; it takes effect on accelerated
    // renderers drawing batched triangles only (SDL's software renderer samples a texture
    // shifted where a clip cuts its triangles, so parts drawn under a clip would not match).
    void setKeepsFrame(bool keeps);
    bool keepsFrame() const { return keepsFrame_; }
    // Geometry submissions and blits made in the last finished frame (to see how well draws
    // batch).
    int getLastFrameSubmissions() const { return lastFrameSubmissions_; }
    // Pictures kept by drawCached, and how often one was painted since construction.
    std::size_t getCachedPictureCount() const { return pictures_.size(); }
    // Mirrored and scaled copies kept for blits (software renderers).
    const DerivedPictures& getDerivedPictures() const { return derived_; }
    int getPicturePaints() const { return picturePaints_; }

protected:
    // Takes ownership of the renderer.
    explicit SdlRendererBase(SDL_Renderer* renderer);
    // Sends what is gathered (after the frame's clear, if it is still to come); the subclass's
    // endFrame calls this before presenting or reading.
    void flush();
    // The frame's clear, now, unless it has been made (or saved) already.
    void clearIfPending();
    void finishFrame();
    // Frees the renderer (idempotent); a subclass whose target must outlive it calls this first.
    void destroyRenderer();
    // The drawing context was lost: the pictures went with it.
    void forgetPictures();
    // Something other than the frame drew over the drawable: the next frame draws all.
    void forgetKeptFrame() { kept_.forget(); }
    // For the next frames' clear in a kept frame: what lies under a translucent frame colour
    // (none: the colour alone).
    void setClearBacking(const std::optional<Color4B>& backing) { clearBacking_ = backing; }

private:
    struct ClipRect {
        int x, y, w, h;
    };
    struct Picture {
        const void* owner = nullptr;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t key = 0;
        bool painted = false;
        // Which painting it shows, for a kept frame's digests.
        int paintNumber = 0;
        bool opaque = false;
        // A key seen once; painting waits until it comes back.
        std::uint64_t candidateKey = 0;
        bool hasCandidate = false;
        bool used = false;
    };

    void applyClip();
    // Whether submissions go into the kept frame rather than straight to SDL.
    bool recording() const {
        return keepsFrame_ && !software_ && path_ == TrianglePath::Batched && !painting_;
    }
    std::optional<KeptFrame::Box> currentClip() const;
    bool clippedAway() const;
    // Whether a box of drawable pixels can show on the drawable (inside the clip).
    bool mayShow(float left, float top, float right, float bottom) const;
    void appendQuad(const Point corners[4], Color4B color);
    void appendTriangle(Texture* texture, const Vertex* vertices, int vertexCount,
                        const int* triangle, int& base);
    void blit(Texture* texture, const UprightQuad& quad);
    // Draws a turned quad from a kept turned copy; false when there is none yet (the caller
    // draws its triangles).
    bool blitTurned(Texture* texture, const TurnedQuad& quad);
    Picture& pictureFor(const void* owner);
    bool paint(Picture& picture, const std::function<void()>& paint);
    void dropUnusedPictures();

    SDL_Renderer* renderer_;
    bool software_ = false;
    TrianglePath path_ = TrianglePath::Batched;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    RefPtr<Texture> batchTexture_;
    bool batchHasTexture_ = false;
    std::vector<Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    std::vector<ClipRect> clipStack_;
    std::vector<Picture> pictures_;
    DerivedPictures derived_;
    bool keepsFrame_ = false;
    KeptFrame kept_;
    std::optional<Color4B> clearBacking_;
    Color4B clearColor_{};
    bool clearPending_ = false;
    bool painting_ = false;
    int picturePaints_ = 0;
    int submissions_ = 0;
    int lastFrameSubmissions_ = 0;
};

} // namespace platform
