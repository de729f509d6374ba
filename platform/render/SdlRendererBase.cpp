#include "platform/render/SdlRendererBase.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "platform/core/Log.h"
#include "platform/render/TurnedQuad.h"
#include "platform/render/UprightQuad.h"

namespace platform {

// Vertices go to SDL as they are, with strides: the colour must be SDL's, the points two floats.
static_assert(sizeof(Color4B) == sizeof(SDL_Color) &&
              offsetof(Color4B, a) == offsetof(SDL_Color, a));
static_assert(sizeof(Point) == 2 * sizeof(float));

namespace {

// The first pixel whose centre lies at or after the edge: a blit then covers the pixels that
// SDL's rasteriser fills for the same rectangle, and two rectangles sharing an edge meet
// without a gap or an overlap.
int pixelEdge(float edge) {
    return int(std::ceil(edge - 0.5f));
}

constexpr Uint32 kOpaqueEnough = 250;

// The texels a span of texture coordinates covers. Coordinates that stop half a texel inside
// an edge (as tiles do, against smoothing on other paths) still mean the whole texel, and a
// blit samples only inside its source. The slack absorbs rounding of coordinates meant to be
// whole.
SDL_Rect wholeTexels(const Texture* texture, float uMin, float uMax, float vMin, float vMax) {
    const Size size = texture->getPixelSize();
    constexpr float kSlack = 1.0f / 64;
    SDL_Rect texels{int(std::floor(uMin * size.width + kSlack)),
                    int(std::floor(vMin * size.height + kSlack)), 0, 0};
    texels.w = int(std::ceil(uMax * size.width - kSlack)) - texels.x;
    texels.h = int(std::ceil(vMax * size.height - kSlack)) - texels.y;
    return texels;
}

std::uint64_t packed(Color4B color) {
    return std::uint64_t(color.r) | std::uint64_t(color.g) << 8 | std::uint64_t(color.b) << 16 |
           std::uint64_t(color.a) << 24;
}

bool isWhite(Color4B color) {
    return color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
}

} // namespace

SdlRendererBase::SdlRendererBase(SDL_Renderer* renderer) : renderer_(renderer), derived_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    path_ = software_ ? TrianglePath::UprightBlits : TrianglePath::Batched;
    SDL_GetRendererOutputSize(renderer_, &pixelsWide_, &pixelsHigh_);
}

SdlRendererBase::~SdlRendererBase() {
    destroyRenderer();
}

void SdlRendererBase::destroyRenderer() {
    if (!renderer_) {
        return;
    }
    batchTexture_.reset();
    forgetPictures();
    // SDL frees a renderer's textures with it; the textures must not keep dangling handles.
    Texture::forgetRenderer(renderer_);
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

void SdlRendererBase::forgetPictures() {
    kept_.forget();
    derived_.clear();
    for (Picture& picture : pictures_) {
        if (picture.texture) {
            SDL_DestroyTexture(picture.texture);
        }
    }
    pictures_.clear();
}

void SdlRendererBase::setTrianglePath(TrianglePath path) {
    flush();
    path_ = path;
    kept_.forget();
}

void SdlRendererBase::setKeepsFrame(bool keeps) {
    keepsFrame_ = keeps;
    kept_.forget();
}

std::optional<KeptFrame::Box> SdlRendererBase::currentClip() const {
    if (clipStack_.empty()) {
        return std::nullopt;
    }
    const ClipRect& clip = clipStack_.back();
    return KeptFrame::Box{clip.x, clip.y, clip.w, clip.h};
}

void SdlRendererBase::beginFrame(Color4B clearColor) {
    batchVertices_.clear();
    batchIndices_.clear();
    batchTexture_.reset();
    clipStack_.clear();
    submissions_ = 0;
    // The drawable as the frame sees it: a window's presentation area, not the whole window,
    // so that culling and the kept pictures have the frame's own size.
    const Size pixels = getPixelSize();
    pixelsWide_ = int(pixels.width);
    pixelsHigh_ = int(pixels.height);
    derived_.setDrawableSize(pixelsWide_, pixelsHigh_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Cleared before the first thing drawn, so that an opaque kept picture of the whole
    // drawable drawn first saves the clear.
    clearColor_ = clearColor;
    clearPending_ = true;
    if (recording()) {
        kept_.begin(pixelsWide_, pixelsHigh_);
        // Whether or not a kept picture saves the clear, the colour is part of the frame.
        const std::uint64_t colours =
            packed(clearColor) | std::uint64_t(clearBacking_ ? packed(*clearBacking_) : 0) << 32;
        kept_.mark(KeptFrame::Box{0, 0, pixelsWide_, pixelsHigh_},
                   KeptFrame::digest(nullptr, colours));
    }
}

void SdlRendererBase::clearIfPending() {
    if (!clearPending_) {
        return;
    }
    clearPending_ = false;
    if (recording()) {
        kept_.addClear(clearColor_, clearBacking_);
        return;
    }
    // A clear ignores the clip rectangle.
    SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    SDL_RenderClear(renderer_);
}

void SdlRendererBase::finishFrame() {
    flush();
    if (recording()) {
        submissions_ += kept_.draw(renderer_);
    }
    lastFrameSubmissions_ = submissions_;
    dropUnusedPictures();
    derived_.endFrame();
}

Size SdlRendererBase::getPixelSize() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Size(float(w), float(h));
}

void SdlRendererBase::flush() {
    clearIfPending();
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
    if (recording()) {
        kept_.addGeometry(batchTexture_.get(), texture, batchVertices_.data(),
                          int(batchVertices_.size()), batchIndices_.data(),
                          int(batchIndices_.size()), currentClip());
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

bool SdlRendererBase::mayShow(float left, float top, float right, float bottom) const {
    float x0 = 0;
    float y0 = 0;
    float x1 = float(pixelsWide_);
    float y1 = float(pixelsHigh_);
    if (!clipStack_.empty()) {
        const ClipRect& clip = clipStack_.back();
        x0 = float(clip.x);
        y0 = float(clip.y);
        x1 = float(clip.x + clip.w);
        y1 = float(clip.y + clip.h);
    }
    // A shape reaching half a pixel short of the area still touches no pixel centre in it;
    // the margin keeps edge cases drawn rather than guessed away.
    return right > x0 - 1 && left < x1 + 1 && bottom > y0 - 1 && top < y1 + 1;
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
    if (recording()) {
        kept_.markTriangles(texture, vertices, vertexCount, indices, indexCount, currentClip());
    }
    // Where this call's vertices start in the gathered batch; -1 until one of its triangles
    // is kept (and again after a blit sent the batch).
    int base = -1;
    int triangle[6];
    for (int i = 0; i < indexCount; i += 3) {
        for (int k = 0; k < 6 && i + k < indexCount; ++k) {
            triangle[k] = indices ? indices[i + k] : i + k;
        }
        if (path_ == TrianglePath::UprightBlits && i + 6 <= indexCount) {
            if (std::optional<UprightQuad> quad =
                    UprightQuad::match(vertices, triangle, triangle + 3)) {
                if (mayShow(quad->left, quad->top, quad->right, quad->bottom)) {
                    blit(texture, *quad);
                    base = -1;
                }
                i += 3;
                continue;
            }
            if (texture) {
                if (std::optional<TurnedQuad> quad =
                        TurnedQuad::match(vertices, triangle, triangle + 3)) {
                    if (blitTurned(texture, *quad)) {
                        base = -1;
                    } else {
                        appendTriangle(texture, vertices, vertexCount, triangle, base);
                        appendTriangle(texture, vertices, vertexCount, triangle + 3, base);
                    }
                    i += 3;
                    continue;
                }
            }
        }
        appendTriangle(texture, vertices, vertexCount, triangle, base);
    }
}

void SdlRendererBase::appendTriangle(Texture* texture, const Vertex* vertices, int vertexCount,
                                     const int* triangle, int& base) {
    const Point& a = vertices[triangle[0]].position;
    const Point& b = vertices[triangle[1]].position;
    const Point& c = vertices[triangle[2]].position;
    if (!mayShow(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
                 std::max({a.y, b.y, c.y}))) {
        return;
    }
    if (batchTexture_.get() != texture || batchHasTexture_ != (texture != nullptr)) {
        flush();
        batchTexture_ = texture;
        batchHasTexture_ = texture != nullptr;
        base = -1;
    }
    if (path_ != TrianglePath::Batched) {
        // Blits between the triangles send the batch, so the call's vertices would be copied
        // again after each one: keep only this triangle's.
        const int first = int(batchVertices_.size());
        for (int k = 0; k < 3; ++k) {
            batchVertices_.push_back(vertices[triangle[k]]);
            batchIndices_.push_back(first + k);
        }
    } else {
        if (base < 0) {
            base = int(batchVertices_.size());
            batchVertices_.insert(batchVertices_.end(), vertices, vertices + vertexCount);
        }
        for (int k = 0; k < 3; ++k) {
            batchIndices_.push_back(base + triangle[k]);
        }
    }
    if (path_ == TrianglePath::OneByOne) {
        flush();
        base = -1;
    }
}

void SdlRendererBase::blit(Texture* texture, const UprightQuad& quad) {
    SDL_Rect to{pixelEdge(quad.left), pixelEdge(quad.top), 0, 0};
    to.w = pixelEdge(quad.right) - to.x;
    to.h = pixelEdge(quad.bottom) - to.y;
    if (to.w <= 0 || to.h <= 0) {
        return; // covers no pixel centre
    }
    flush(); // what came before is drawn first
    if (!texture) {
        SDL_SetRenderDrawColor(renderer_, quad.color.r, quad.color.g, quad.color.b, quad.color.a);
        SDL_RenderFillRect(renderer_, &to);
        ++submissions_;
        return;
    }
    SDL_Texture* sdlTexture = texture->textureFor(renderer_);
    SDL_Rect from =
        wholeTexels(texture, std::min(quad.uLeft, quad.uRight), std::max(quad.uLeft, quad.uRight),
                    std::min(quad.vTop, quad.vBottom), std::max(quad.vTop, quad.vBottom));
    if (from.w <= 0 || from.h <= 0) {
        return;
    }
    int flip = SDL_FLIP_NONE;
    if (quad.uLeft > quad.uRight) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (quad.vTop > quad.vBottom) {
        flip |= SDL_FLIP_VERTICAL;
    }
    // A mirrored or scaled blit goes through SDL's temporary pictures each time; a kept copy
    // already mirrored and scaled is a plain blit.
    if (flip != SDL_FLIP_NONE || from.w != to.w || from.h != to.h) {
        if (SDL_Texture* copy = derived_.find(texture, sdlTexture, from.x, from.y, from.w, from.h,
                                              flip, to.w, to.h)) {
            sdlTexture = copy;
            from = SDL_Rect{0, 0, to.w, to.h};
            flip = SDL_FLIP_NONE;
        }
    }
    const bool tinted = !isWhite(quad.color);
    if (tinted) {
        SDL_SetTextureColorMod(sdlTexture, quad.color.r, quad.color.g, quad.color.b);
        SDL_SetTextureAlphaMod(sdlTexture, quad.color.a);
    }
    if (flip == SDL_FLIP_NONE) {
        SDL_RenderCopy(renderer_, sdlTexture, &from, &to);
    } else {
        SDL_RenderCopyEx(renderer_, sdlTexture, &from, &to, 0, nullptr, SDL_RendererFlip(flip));
    }
    if (tinted) {
        // Geometry takes its colour from the vertices alone.
        SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
        SDL_SetTextureAlphaMod(sdlTexture, 255);
    }
    ++submissions_;
}

bool SdlRendererBase::blitTurned(Texture* texture, const TurnedQuad& quad) {
    const float halfWide = (std::fabs(quad.uAxis.x) + std::fabs(quad.vAxis.x)) / 2;
    const float halfHigh = (std::fabs(quad.uAxis.y) + std::fabs(quad.vAxis.y)) / 2;
    if (!mayShow(quad.centre.x - halfWide, quad.centre.y - halfHigh, quad.centre.x + halfWide,
                 quad.centre.y + halfHigh)) {
        return true; // nothing of it shows
    }
    const int width = int(std::lround(quad.uAxis.length()));
    const int height = int(std::lround(quad.vAxis.length()));
    const SDL_Rect from = wholeTexels(texture, quad.uMin, quad.uMax, quad.vMin, quad.vMax);
    if (width <= 0 || height <= 0 || from.w <= 0 || from.h <= 0) {
        return false;
    }
    const double turn = std::atan2(double(quad.uAxis.y), double(quad.uAxis.x));
    const int step = int(std::lround(turn / (2 * std::numbers::pi) * DerivedPictures::kTurnSteps));
    // The v axis turned the other way round from u is a picture upside down.
    const bool upsideDown = quad.uAxis.x * quad.vAxis.y - quad.uAxis.y * quad.vAxis.x < 0;
    SDL_Texture* copy =
        derived_.findTurned(texture, texture->textureFor(renderer_), from.x, from.y, from.w, from.h,
                            upsideDown ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE, width, height, step,
                            Color3B{quad.color.r, quad.color.g, quad.color.b});
    if (!copy) {
        return false;
    }
    SDL_Rect to{0, 0, 0, 0};
    SDL_QueryTexture(copy, nullptr, nullptr, &to.w, &to.h);
    // SDL's rasteriser fills a triangle as if pixel centres lay on whole coordinates: a turned
    // quad lands half a pixel up and left of where a blit of its rectangle would, and so does
    // its copy.
    to.x = int(std::lround(quad.centre.x - 0.5f - to.w / 2.0f));
    to.y = int(std::lround(quad.centre.y - 0.5f - to.h / 2.0f));
    flush(); // what came before is drawn first
    // The copy is tinted already: only its opacity is SDL's to apply.
    SDL_SetTextureAlphaMod(copy, quad.color.a);
    SDL_RenderCopy(renderer_, copy, nullptr, &to);
    ++submissions_;
    return true;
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

// --- pictures

SdlRendererBase::Picture& SdlRendererBase::pictureFor(const void* owner) {
    for (Picture& picture : pictures_) {
        if (picture.owner == owner) {
            return picture;
        }
    }
    pictures_.push_back(Picture{});
    pictures_.back().owner = owner;
    return pictures_.back();
}

bool SdlRendererBase::drawCached(const void* owner, std::uint64_t key,
                                 const std::function<void()>& paintContent) {
    if (painting_ || !SDL_RenderTargetSupported(renderer_) || pixelsWide_ <= 0 ||
        pixelsHigh_ <= 0) {
        return false;
    }
    Picture& picture = pictureFor(owner);
    picture.used = true;
    const bool sized = picture.width == pixelsWide_ && picture.height == pixelsHigh_;
    if (!picture.painted || picture.key != key || !sized) {
        if (!picture.hasCandidate || picture.candidateKey != key) {
            picture.candidateKey = key;
            picture.hasCandidate = true;
            return false;
        }
        if (!paint(picture, paintContent)) {
            return false;
        }
    }
    if (!picture.opaque) {
        return false;
    }
    // The picture replaces every pixel: a clear still to come would be wasted. (Under a clip
    // it is not to come: pushing the clip sent the clear.)
    clearPending_ = false;
    flush();
    if (recording()) {
        const std::optional<KeptFrame::Box> clip = currentClip();
        const KeptFrame::Box all{0, 0, pixelsWide_, pixelsHigh_};
        kept_.mark(clip.value_or(all),
                   KeptFrame::digest(picture.texture, std::uint64_t(picture.paintNumber)));
        kept_.addPicture(picture.texture, clip);
        return true;
    }
    SDL_RenderCopy(renderer_, picture.texture, nullptr, nullptr);
    ++submissions_;
    return true;
}

bool SdlRendererBase::paint(Picture& picture, const std::function<void()>& paintContent) {
    if (picture.texture && (picture.width != pixelsWide_ || picture.height != pixelsHigh_)) {
        SDL_DestroyTexture(picture.texture);
        picture.texture = nullptr;
    }
    if (!picture.texture) {
        picture.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, pixelsWide_, pixelsHigh_);
        if (!picture.texture) {
            log("Renderer: no picture of %dx%d pixels to keep: %s", pixelsWide_, pixelsHigh_,
                SDL_GetError());
            return false;
        }
        picture.width = pixelsWide_;
        picture.height = pixelsHigh_;
        // An opaque picture is copied as it is: no blending to pay for.
        SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_NONE);
    }
    flush();
    std::vector<ClipRect> clips;
    clips.swap(clipStack_);
    RefPtr<Texture> batchTexture = batchTexture_;
    bool batchHasTexture = batchHasTexture_;
    SDL_SetRenderTarget(renderer_, picture.texture);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    painting_ = true;
    paintContent();
    flush();
    painting_ = false;
    // Opaque when every pixel is; read a band of rows at a time, so that checking needs no
    // frame-sized buffer and few read-backs (each one stalls a GPU). SDL's blending rounds the
    // alpha of an opaque pixel down a little under every translucent one laid over it (and does
    // the same when drawing straight onto the frame, so the copy matches it), hence the margin:
    // a map whose own pixels were that nearly opaque would show what lies behind it by at most
    // 2 % less than it should.
    constexpr int kBandRows = 32;
    picture.opaque = true;
    std::vector<Uint32> band(std::size_t(picture.width) * kBandRows);
    for (int y = 0; y < picture.height && picture.opaque; y += kBandRows) {
        SDL_Rect rows{0, y, picture.width, std::min(kBandRows, picture.height - y)};
        if (SDL_RenderReadPixels(renderer_, &rows, SDL_PIXELFORMAT_ARGB8888, band.data(),
                                 int(std::size_t(picture.width) * sizeof(Uint32))) != 0) {
            picture.opaque = false;
            break;
        }
        const std::size_t count = std::size_t(picture.width) * std::size_t(rows.h);
        picture.opaque = std::all_of(band.begin(), band.begin() + std::ptrdiff_t(count),
                                     [](Uint32 pixel) { return (pixel >> 24) >= kOpaqueEnough; });
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    clipStack_.swap(clips);
    batchTexture_ = batchTexture;
    batchHasTexture_ = batchHasTexture;
    applyClip();
    picture.key = picture.candidateKey;
    picture.painted = true;
    picture.paintNumber = ++picturePaints_;
    return true;
}

void SdlRendererBase::dropUnusedPictures() {
    auto unused = std::stable_partition(pictures_.begin(), pictures_.end(),
                                        [](const Picture& p) { return p.used; });
    for (auto it = unused; it != pictures_.end(); ++it) {
        if (it->texture) {
            SDL_DestroyTexture(it->texture);
        }
    }
    pictures_.erase(unused, pictures_.end());
    for (Picture& picture : pictures_) {
        picture.used = false;
    }
}

} // namespace platform
