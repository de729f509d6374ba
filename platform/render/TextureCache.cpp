/*
 * Finds pictures in two steps: a resource name maps to a normalized full path, and that path maps
 * to the held texture. addImage fills both maps, while the single-texture removals touch only the
 * texture map, so a remembered name can outlive its texture and is checked against that map before
 * use. Generated textures share the same map under their callers' keys.
 */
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
    // The name is tried as a key first, so a texture stored through addTexture under this very
    // name is returned before any file is looked for.
    if (Texture* cached = textureForKey(name)) {
        return cached;
    }
    Resolution now = currentResolution();
    // Must come before the remembered names are read: after a change of search path or picture
    // set, the same name may lead to another file.
    if (now != resolvedUnder_) {
        resolvedNames_.clear();
        resolvedUnder_ = std::move(now);
    }
    const std::string nameKey(name);
    if (auto known = resolvedNames_.find(nameKey); known != resolvedNames_.end()) {
        // A texture removed since is decoded again below, from the file as it is now.
        if (auto held = textures_.find(known->second); held != textures_.end()) {
            return held->second.get();
        }
    }
    // Keyed by the file, not by how a name spells it ("a/./b.png", "a/../a/b.png"), so one
    // picture is decoded once however content names it.
    PictureSet::Resolved file = PictureSet::resolve(name);
    std::string fullPath = std::filesystem::path(file.path).lexically_normal().generic_string();
    auto found = textures_.find(fullPath);
    if (found != textures_.end()) {
        resolvedNames_[nameKey] = fullPath;
        return found->second.get();
    }
    // Nothing is stored when this fails, so a later call with the same name tries the file again.
    Texture* texture = Texture::createWithFileOnFirstUse(fullPath);
    if (!texture) {
        return nullptr;
    }
    texture->setPictureScale(file.pixelsPerPoint);
    textures_[fullPath] = texture;
    resolvedNames_[nameKey] = fullPath;
    return texture;
}

TextureCache::Resolution TextureCache::currentResolution() {
    const FileUtils& files = FileUtils::shared();
    return {files.getResourceRoot(), files.getSearchPaths(), files.getLocalizedFolder(),
            PictureSet::isSharp()};
}

void TextureCache::addTexture(Texture* texture, const std::string& key) {
    // Adding null under a key empties that key.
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
        // Held under two keys, a texture with a count of 2 goes and one with 3 stays. Erasing its
        // first entry lowers the count to 1 while the tally stays 2, so "<=" lets the second entry
        // go too.
        return entry.second->getReferenceCount() <= cacheHolds[entry.second.get()];
    });
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    resolvedNames_.clear();
}

void TextureCache::reloadAllTextures() {
    // Files may have come or gone with the content; names resolve afresh.
    resolvedNames_.clear();
    std::unordered_set<Texture*> reloaded;
    for (const auto& [key, texture] : textures_) {
        // A texture under several keys is decoded only once.
        if (reloaded.insert(texture.get()).second) {
            texture->reload();
        }
    }
    // Reaches live textures the cache does not hold as well.
    Texture::discardAllDeviceCopies();
}

} // namespace platform
