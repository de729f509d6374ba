#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/RefPtr.h"
#include "platform/scene/SpriteFrame.h"

namespace platform {

// Sprite frames shared by name. Pictures are often asked for by their file name ("xxx.png")
// whether or not a frame of that name was registered, so a name that is not registered but
// names an existing picture answers a frame of the whole picture (from the texture cache).
class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();

    // Keeps the frame under the name, replacing what the name held; a null frame removes it.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // The registered frame, else a whole-picture frame of the file of that name, else null
    // (with one log line).
    SpriteFrame* spriteFrameByName(std::string_view name) const;
    // Only what addSpriteFrame registered.
    bool hasSpriteFrame(std::string_view name) const;

    void removeSpriteFrameByName(std::string_view name);
    void removeSpriteFrames();
    std::size_t size() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
};

} // namespace platform
