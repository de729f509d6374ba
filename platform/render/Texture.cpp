#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <unordered_set>

#include "platform/core/Log.h"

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

} // namespace

Texture::Texture() {
    liveTextures().insert(this);
}

Texture::~Texture() {
    liveTextures().erase(this);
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
    SDL_Surface* decoded = IMG_Load(fullPath.c_str());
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
    destroyDeviceCopies();
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
    surface_ = rgba;
    width_ = rgba->w;
    height_ = rgba->h;
}

Size Texture::getContentSize() const {
    float factor = contentScale();
    return Size(float(width_) / factor, float(height_) / factor);
}

Color4B Texture::pixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) {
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

SDL_Texture* Texture::textureFor(SDL_Renderer* renderer) {
    if (!renderer || !surface_) {
        return nullptr;
    }
    for (const DeviceCopy& copy : copies_) {
        if (copy.renderer == renderer) {
            return copy.texture;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface_);
    if (!texture) {
        log("Texture: cannot make a drawable copy of %dx%d pixels: %s", width_, height_,
            SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    copies_.push_back({renderer, texture});
    return texture;
}

void Texture::discardDeviceCopies() {
    destroyDeviceCopies();
}

void Texture::destroyDeviceCopies() {
    for (const DeviceCopy& copy : copies_) {
        SDL_DestroyTexture(copy.texture);
    }
    copies_.clear();
}

bool Texture::reload() {
    if (sourcePath_.empty()) {
        destroyDeviceCopies();
        return true;
    }
    SDL_Surface* decoded = IMG_Load(sourcePath_.c_str());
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
