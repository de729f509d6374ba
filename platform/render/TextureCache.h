#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/RefPtr.h"
#include "platform/render/Texture.h"

namespace platform {

// Textures shared by name. Pictures are keyed by the full path their name resolves to, so two
// spellings of one file share a texture; generated textures (text and the like) by any key the
// caller picks.
class TextureCache {
public:
    static TextureCache& shared();

    // The picture for a resource name (resolved through FileUtils, then to the chosen picture
    // set's file, see PictureSet), decoded on first use. A missing or undecodable picture logs
    // one line and answers null.
    Texture* addImage(std::string_view name);
    // Keeps a generated texture under `key`, replacing what the key held.
    void addTexture(Texture* texture, const std::string& key);
    // What `addImage(name)` or `addTexture(_, name)` stored; null when nothing is cached.
    Texture* textureForKey(std::string_view key) const;

    void removeTexture(Texture* texture);
    void removeTextureForKey(std::string_view key);
    // Drops the textures that nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t size() const { return textures_.size(); }

    // After the drawing context was lost: cached pictures are decoded again from their files
    // and every live texture drops its drawable copies, which are made again on the next draw.
    void reloadAllTextures();

private:
    // What a resource name resolved to depends on these; a change of any forgets every name.
    struct Resolution {
        std::string resourceRoot;
        std::vector<std::string> searchPaths;
        std::string localizedFolder;
        bool sharp = false;
        bool operator==(const Resolution&) const = default;
    };
    static Resolution currentResolution();

    TextureCache() = default;
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    // Resource names already resolved, each to its key in `textures_`: a picture the cache
    // holds is found again without touching the file system.
    std::unordered_map<std::string, std::string> resolvedNames_;
    Resolution resolvedUnder_;
};

} // namespace platform
