/*
 * Creates sprite frames and answers questions about them. The shorter create forms fill in a zero
 * offset and an original size equal to the rectangle, meaning an untrimmed picture, and pass on to
 * the four-argument form, which runs initWithTexture on a new frame.
 */
#include "platform/scene/SpriteFrame.h"

#include "platform/scene/NodeCreation.h"

namespace platform {

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture) {
    // Checked here because the size is read from the texture before initWithTexture could refuse a
    // null one.
    if (!texture) {
        return nullptr;
    }
    Size size = texture->getContentSize();
    return createWithTexture(texture, Rect(Point(), size), Point(), size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect) {
    return createWithTexture(texture, rect, Point(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect, Point offset,
                                            Size originalSize) {
    return autoreleasedIfInitialised(new SpriteFrame(), [&](SpriteFrame& frame) {
        return frame.initWithTexture(texture, rect, offset, originalSize);
    });
}

bool SpriteFrame::initWithTexture(Texture* texture, const Rect& rect, Point offset,
                                  Size originalSize) {
    // Refusing before any assignment leaves the frame's earlier contents untouched.
    if (!texture) {
        return false;
    }
    texture_ = texture;
    rect_ = rect;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

Rect SpriteFrame::getRectInPixels() const {
    // A frame without a texture falls back to the global content scale.
    float scale = texture_ ? texture_->pixelsPerPoint() : Texture::getContentScaleFactor();
    return Rect(rect_.origin * scale, rect_.size * scale);
}

bool SpriteFrame::showsSameAs(const SpriteFrame& other) const {
    // Textures are compared by address, so equal pictures in two texture objects differ.
    return texture_.get() == other.texture_.get() && rect_ == other.rect_;
}

} // namespace platform
