/*
 * Turns runs of numbered pictures into frame animations. Each builder starts from an empty
 * animation, makes a file name for every number in its range, passes it to one of two local
 * helpers and sets the delay last. One helper loads the picture through the texture cache; the
 * other only looks a frame up, so those frames must be registered before the builder runs. A
 * number with no picture or frame is skipped, so the result can hold fewer frames than count, and
 * none when count is zero or less.
 */
#include "Classes/ui/AnimationHelper.h"

#include <string>

#include "platform/action/Animation.h"
#include "platform/core/String.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/SpriteFrame.h"
#include "platform/scene/SpriteFrameCache.h"

using platform::Animation;
using platform::SpriteFrame;

namespace {

// The number is not padded: prefix "run" and number 3 give "run3.png", not "run03.png".
std::string frameName(const char* prefix, int number) {
    return platform::String::createWithFormat("%s%d.png", prefix, number)->getString();
}

// One frame covering the whole picture, named by its file name. A picture that cannot be
// loaded is left out (the texture cache has said why).
void addWholePicture(Animation* animation, const std::string& file) {
    platform::Texture* texture = platform::TextureCache::shared().addImage(file);
    if (!texture) {
        return;
    }
    platform::Size size = texture->getContentSize();
    animation->addSpriteFrame(
        SpriteFrame::createWithTexture(texture, {0, 0, size.width, size.height}));
}

void addCachedFrame(Animation* animation, const std::string& name) {
    if (SpriteFrame* frame = platform::SpriteFrameCache::shared().spriteFrameByName(name)) {
        animation->addSpriteFrame(frame);
    }
}

} // namespace

Animation* AnimationHelper::animationWithFile(const char* prefix, int count, float delay) {
    Animation* animation = Animation::create();
    for (int i = 1; i <= count; ++i) {
        addWholePicture(animation, frameName(prefix, i));
    }
    animation->setDelayPerUnit(delay);
    return animation;
}

Animation* AnimationHelper::animationReverseFile(const char* prefix, int count, float delay) {
    Animation* animation = Animation::create();
    for (int i = count; i >= 1; --i) {
        addWholePicture(animation, frameName(prefix, i));
    }
    animation->setDelayPerUnit(delay);
    return animation;
}

Animation* AnimationHelper::animationWithFrame(const char* prefix, int count, float delay) {
    Animation* animation = Animation::create();
    for (int i = 1; i <= count; ++i) {
        addCachedFrame(animation, frameName(prefix, i));
    }
    animation->setDelayPerUnit(delay);
    return animation;
}

// Numbers start at zero and stop before count, so 3 asks for 0, 1 and 2, where animationWithFrame
// would ask for 1, 2 and 3.
Animation* AnimationHelper::animationWithFrame0(const char* prefix, int count, float delay) {
    Animation* animation = Animation::create();
    for (int i = 0; i < count; ++i) {
        addCachedFrame(animation, frameName(prefix, i));
    }
    animation->setDelayPerUnit(delay);
    return animation;
}
