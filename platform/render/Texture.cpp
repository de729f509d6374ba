#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <fstream>
#include <unordered_set>
#include <vector>

#include "platform/core/Log.h"
#ifdef RAMPARTS_FAST_PNG
#include "platform/render/PngDecoder.h"
#endif

namespace platform {

namespace {

std::unordered_set<Texture*>& liveTextures() {
    static std::unordered_set<Texture*> textures;
    return textures;
}

float& contentScale() {
    static float factor = 1.0f;
    return factor;
}

// Our pixel layout everywhere: bytes R, G, B, A in memory.
SDL_Surface* toRgba(SDL_Surface* surface) {
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) {
        return surface;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}

// The picture at `path`, in whatever layout its decoder gives; null (SDL_image's error set) when
// it does not decode. The content pack's PNGs take the fast path.
SDL_Surface* decodeFile(const std::string& path) {
#ifdef RAMPARTS_FAST_PNG
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    std::vector<std::uint8_t> bytes(file ? std::size_t(std::max<std::streamoff>(file.tellg(), 0))
                                         : 0);
    if (file.seekg(0) &&
        file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()))) {
        if (SDL_Surface* fast = PngDecoder::decode(bytes.data(), bytes.size())) {
            return fast;
        }
    }
#endif
    return IMG_Load(path.c_str());
}

} // namespace

Texture::Texture() {
    liveTextures().insert(this);
}

Texture::~Texture() {
    liveTextures().erase(this);
    keeper_ = nullptr; // nothing needs the pixels any more
    destroyDeviceCopies();
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
}

Texture* Texture::createWithSurface(SDL_Surface* surface) {
    auto* texture = new Texture();
    if (!texture->initWithSurface(surface)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture* Texture::createWithFile(const std::string& fullPath) {
    auto* texture = new Texture();
    if (!texture->initWithFile(fullPath)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture* Texture::createWithFileOnFirstUse(const std::string& fullPath) {
#ifdef RAMPARTS_FAST_PNG
    std::uint8_t header[PngDecoder::kHeaderBytes];
    std::ifstream file(fullPath, std::ios::binary);
    int width = 0;
    int height = 0;
    if (fullPath.find('\0') == std::string::npos &&
        file.read(reinterpret_cast<char*>(header), sizeof header) &&
        PngDecoder::readSize(header, sizeof header, width, height)) {
        auto* texture = new Texture();
        texture->width_ = width;
        texture->height_ = height;
        texture->sourcePath_ = fullPath;
        texture->decodePending_ = true;
        texture->autorelease();
        return texture;
    }
#endif
    return createWithFile(fullPath);
}

Texture* Texture::createWithPixels(const std::uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) {
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return nullptr;
    }
    for (int row = 0; row < height; ++row) {
        std::copy_n(rgba + std::size_t(row) * width * 4, std::size_t(width) * 4,
                    static_cast<std::uint8_t*>(surface->pixels) +
                        std::size_t(row) * surface->pitch);
    }
    return createWithSurface(surface);
}

bool Texture::initWithSurface(SDL_Surface* surface) {
    if (!surface) {
        return false;
    }
    SDL_Surface* rgba = toRgba(surface);
    if (!rgba) {
        log("Texture: cannot convert pixels: %s", SDL_GetError());
        return false;
    }
    adoptSurface(rgba);
    return true;
}

bool Texture::initWithFile(const std::string& fullPath) {
    // The C library would stop at a NUL byte and open another file than the name says.
    if (fullPath.find('\0') != std::string::npos) {
        log("Texture: cannot load picture %s: the name holds a NUL byte", fullPath.c_str());
        return false;
    }
    SDL_Surface* decoded = decodeFile(fullPath);
    if (!decoded) {
        log("Texture: cannot load picture %s: %s", fullPath.c_str(), IMG_GetError());
        return false;
    }
    if (!initWithSurface(decoded)) {
        return false;
    }
    sourcePath_ = fullPath;
    return true;
}

void Texture::adoptSurface(SDL_Surface* rgba) {
    decodePending_ = false;
    keeper_ = nullptr; // the new pixels replace the kept ones
    destroyDeviceCopies();
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
    surface_ = rgba;
    width_ = rgba->w;
    height_ = rgba->h;
}

Size Texture::getContentSize() const {
    float factor = pixelsPerPoint();
    return Size(float(width_) / factor, float(height_) / factor);
}

void Texture::setPictureScale(float scale) {
    if (scale > 0) {
        pictureScale_ = scale;
    }
}

float Texture::pixelsPerPoint() const {
    return contentScale() * pictureScale_;
}

Color4B Texture::pixelAt(int x, int y) const {
    if (!takeBackPixels() || x < 0 || y < 0 || x >= width_ || y >= height_) {
        return Color4B{0, 0, 0, 0};
    }
    const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) +
                    std::size_t(y) * surface_->pitch + std::size_t(x) * 4;
    return Color4B{p[0], p[1], p[2], p[3]};
}

void Texture::setSmooth(bool smooth) {
    smooth_ = smooth;
    for (const DeviceCopy& copy : copies_) {
        SDL_SetTextureScaleMode(copy.texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
}

namespace {

// The pixel format a software renderer blends fastest from: the channel order of the
// offscreen picture and of the usual window surfaces. 0 for renderers that draw elsewhere.
Uint32 softwareTargetFormat(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) {
        return 0;
    }
    return SDL_PIXELFORMAT_ARGB8888;
}

} // namespace

// A software renderer blends a picture of its target's own pixel format half again as fast as
// one whose channels it must reorder, so its copy is made in that format, converted straight
// into the copy with no picture-sized go-between. The copy is a streaming one, so that its
// pixels can be read back (it may become their only home, see keepPixelsIn).
SDL_Texture* Texture::createDeviceCopy(SDL_Renderer* renderer, bool& readable) const {
    readable = false;
    const Uint32 format = softwareTargetFormat(renderer);
    if (format == 0) {
        return SDL_CreateTextureFromSurface(renderer, surface_);
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, width_, height_);
    void* pixels = nullptr;
    int pitch = 0;
    if (!texture || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        if (texture) {
            SDL_DestroyTexture(texture);
        }
        return SDL_CreateTextureFromSurface(renderer, surface_);
    }
    const int converted =
        SDL_ConvertPixels(width_, height_, surface_->format->format, surface_->pixels,
                          surface_->pitch, format, pixels, pitch);
    SDL_UnlockTexture(texture);
    if (converted != 0) {
        SDL_DestroyTexture(texture);
        return SDL_CreateTextureFromSurface(renderer, surface_);
    }
    readable = true;
    return texture;
}

// A software renderer's copy is a plain picture in memory, like the texture's own: keeping
// both would hold every picture twice. For a picture read from a file, the copy becomes the
// pixels' only home until something needs the texture's own picture again (takeBackPixels);
// generated pixels (text) stay where they are, since nothing could make them again.
void Texture::keepPixelsIn(SDL_Texture* copy) {
    if (keeper_ || !surface_ || sourcePath_.empty()) {
        return;
    }
    keeper_ = copy;
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

// The pending decode, once: a file that no longer decodes (or decodes to another size than its
// header said) is reported the first time and leaves the texture without pixels.
bool Texture::decodeNow() const {
    decodePending_ = false;
    SDL_Surface* decoded = decodeFile(sourcePath_);
    if (!decoded) {
        log("Texture: cannot load picture %s: %s", sourcePath_.c_str(), IMG_GetError());
        return false;
    }
    SDL_Surface* rgba = toRgba(decoded);
    if (!rgba || rgba->w != width_ || rgba->h != height_) {
        log("Texture: cannot load picture %s: %s", sourcePath_.c_str(),
            rgba ? "its size differs from its header's" : SDL_GetError());
        SDL_FreeSurface(rgba);
        return false;
    }
    surface_ = rgba;
    return true;
}

bool Texture::takeBackPixels() const {
    if (surface_) {
        return true;
    }
    if (decodePending_) {
        return decodeNow();
    }
    if (!keeper_) {
        return false;
    }
    Uint32 format = 0;
    SDL_QueryTexture(keeper_, &format, nullptr, nullptr, nullptr);
    void* pixels = nullptr;
    int pitch = 0;
    SDL_Surface* own =
        SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!own || SDL_LockTexture(keeper_, nullptr, &pixels, &pitch) != 0) {
        log("Texture: cannot read back %dx%d pixels: %s", width_, height_, SDL_GetError());
        SDL_FreeSurface(own);
        return false;
    }
    const int converted = SDL_ConvertPixels(width_, height_, format, pixels, pitch,
                                            SDL_PIXELFORMAT_RGBA32, own->pixels, own->pitch);
    SDL_UnlockTexture(keeper_);
    if (converted != 0) {
        SDL_FreeSurface(own);
        return false;
    }
    surface_ = own;
    keeper_ = nullptr;
    return true;
}

SDL_Surface* Texture::getSurface() const {
    takeBackPixels();
    return surface_;
}

SDL_Texture* Texture::textureFor(SDL_Renderer* renderer) {
    if (!renderer) {
        return nullptr;
    }
    for (const DeviceCopy& copy : copies_) {
        if (copy.renderer == renderer) {
            return copy.texture;
        }
    }
    if (!takeBackPixels()) {
        return nullptr;
    }
    bool readable = false;
    SDL_Texture* texture = createDeviceCopy(renderer, readable);
    if (!texture) {
        log("Texture: cannot make a drawable copy of %dx%d pixels: %s", width_, height_,
            SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    copies_.push_back({renderer, texture});
    if (readable) {
        keepPixelsIn(texture);
    }
    return texture;
}

void Texture::discardDeviceCopies() {
    destroyDeviceCopies();
}

void Texture::destroyDeviceCopies() {
    if (keeper_) {
        takeBackPixels(); // a picture still to be decoded stays so
    }
    keeper_ = nullptr;
    for (const DeviceCopy& copy : copies_) {
        SDL_DestroyTexture(copy.texture);
    }
    copies_.clear();
}

bool Texture::reload() {
    if (decodePending_) {
        return true; // its first use decodes the file as it is then
    }
    if (sourcePath_.empty()) {
        destroyDeviceCopies();
        return true;
    }
    SDL_Surface* decoded = decodeFile(sourcePath_);
    if (!decoded) {
        log("Texture: cannot reload picture %s: %s", sourcePath_.c_str(), IMG_GetError());
        destroyDeviceCopies();
        return false;
    }
    SDL_Surface* rgba = toRgba(decoded);
    if (!rgba) {
        destroyDeviceCopies();
        return false;
    }
    adoptSurface(rgba);
    return true;
}

void Texture::forgetRenderer(SDL_Renderer* renderer) {
    for (Texture* texture : liveTextures()) {
        auto& copies = texture->copies_;
        for (auto it = copies.begin(); it != copies.end();) {
            if (it->renderer == renderer) {
                if (it->texture == texture->keeper_) {
                    texture->takeBackPixels();
                    texture->keeper_ = nullptr;
                }
                SDL_DestroyTexture(it->texture);
                it = copies.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void Texture::discardAllDeviceCopies() {
    for (Texture* texture : liveTextures()) {
        texture->destroyDeviceCopies();
    }
}

void Texture::setContentScaleFactor(float factor) {
    if (factor > 0) {
        contentScale() = factor;
    }
}

float Texture::getContentScaleFactor() {
    return contentScale();
}

std::size_t Texture::liveTextureCount() {
    return liveTextures().size();
}

} // namespace platform
