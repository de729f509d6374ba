#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"
#include "platform/core/RefPtr.h"
#include "platform/render/Texture.h"

namespace platform {

// A picture to show: a texture and the rectangle of it that is shown, in points with the origin
// at the texture's top-left corner. `offset` moves the shown part from the centre of the
// original (untrimmed) picture, whose size is `originalSize`; both are in points.
class SpriteFrame : public Ref {
public:
    // The whole texture.
    static SpriteFrame* createWithTexture(Texture* texture);
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect, Point offset,
                                          Size originalSize);

    bool initWithTexture(Texture* texture, const Rect& rect, Point offset, Size originalSize);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    void setRect(const Rect& rect) { rect_ = rect; }
    Point getOffset() const { return offset_; }
    void setOffset(Point offset) { offset_ = offset; }
    Size getOriginalSize() const { return originalSize_; }
    void setOriginalSize(Size size) { originalSize_ = size; }

    // The shown rectangle in texture pixels.
    Rect getRectInPixels() const;
    // Same texture and same rectangle: the same picture on screen.
    bool showsSameAs(const SpriteFrame& other) const;

private:
    SpriteFrame() = default;

    RefPtr<Texture> texture_;
    Rect rect_;
    Point offset_;
    Size originalSize_;
};

} // namespace platform
