#include "platform/render/TextureCache.h"

#include <filesystem>
#include <unordered_set>
#include <vector>

#include "platform/core/FileUtils.h"
#include "platform/render/PictureSet.h"

namespace platform {

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::addImage(std::string_view name) {
    if (Texture* cached = textureForKey(name)) {
        return cached;
    }
    // Keyed by the file, not by how a name spells it ("a/./b.png", "a/../a/b.png"), so one
    // picture is decoded once however content names it.
    PictureSet::Resolved file = PictureSet::resolve(name);
    std::string fullPath = std::filesystem::path(file.path).lexically_normal().generic_string();
    auto found = textures_.find(fullPath);
    if (found != textures_.end()) {
        return found->second.get();
    }
    Texture* texture = Texture::createWithFile(fullPath);
    if (!texture) {
        return nullptr;
    }
    texture->setPictureScale(file.pixelsPerPoint);
    textures_[fullPath] = texture;
    return texture;
}

void TextureCache::addTexture(Texture* texture, const std::string& key) {
    if (!texture) {
        removeTextureForKey(key);
        return;
    }
    textures_[key] = texture;
}

Texture* TextureCache::textureForKey(std::string_view key) const {
    auto found = textures_.find(std::string(key));
    if (found != textures_.end()) {
        return found->second.get();
    }
    return nullptr;
}

void TextureCache::removeTexture(Texture* texture) {
    std::erase_if(textures_, [texture](const auto& entry) { return entry.second == texture; });
}

void TextureCache::removeTextureForKey(std::string_view key) {
    textures_.erase(std::string(key));
}

void TextureCache::removeUnusedTextures() {
    // A texture under two keys counts the cache twice.
    std::unordered_map<Texture*, unsigned> cacheHolds;
    for (const auto& [key, texture] : textures_) {
        ++cacheHolds[texture.get()];
    }
    std::erase_if(textures_, [&cacheHolds](const auto& entry) {
        return entry.second->getReferenceCount() <= cacheHolds[entry.second.get()];
    });
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

void TextureCache::reloadAllTextures() {
    std::unordered_set<Texture*> reloaded;
    for (const auto& [key, texture] : textures_) {
        if (reloaded.insert(texture.get()).second) {
            texture->reload();
        }
    }
    Texture::discardAllDeviceCopies();
}

} // namespace platform
