/*
 * Answers frames by name from a map, falling back to a picture file. A frame made from a file is
 * not stored, so each such lookup builds a new one, and hasSpriteFrame and size do not count it.
 */
#include "platform/scene/SpriteFrameCache.h"

#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/render/TextureCache.h"

namespace platform {

SpriteFrameCache& SpriteFrameCache::shared() {
    // Built on the first call and shared from then on.
    static SpriteFrameCache cache;
    return cache;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) {
        frames_.erase(name);
        return;
    }
    frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(std::string_view name) const {
    auto found = frames_.find(std::string(name));
    if (found != frames_.end()) {
        return found->second.get();
    }
    if (!name.empty() && FileUtils::shared().isFileExist(name)) {
        // An undecodable picture has been logged by the texture cache.
        return SpriteFrame::createWithTexture(TextureCache::shared().addImage(name));
    }
    // A string_view need not end in a null character, so the length is passed as the precision.
    log("SpriteFrameCache: frame '%.*s' not found", int(name.size()), name.data());
    return nullptr;
}

bool SpriteFrameCache::hasSpriteFrame(std::string_view name) const {
    return frames_.count(std::string(name)) > 0;
}

void SpriteFrameCache::removeSpriteFrameByName(std::string_view name) {
    frames_.erase(std::string(name));
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
}

} // namespace platform
