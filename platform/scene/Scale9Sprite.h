#pragma once

#include <string>

#include "platform/core/RefPtr.h"
#include "platform/scene/ColorCascade.h"
#include "platform/scene/Node.h"
#include "platform/scene/QuadBatch.h"
#include "platform/scene/SpriteFrame.h"

namespace platform {

// A picture stretched to any size without stretching its corners: the cap insets split it
// into nine parts; the corners keep their size, the edges stretch along one axis and the
// centre along both. Cap insets are the centre part, in points from the picture's top-left
// corner; an empty rectangle means the middle third on each axis. The content size (the
// preferred size) is the size it is drawn at; a size smaller than the corners shrinks them
// proportionally. Anchor (0.5, 0.5).
class Scale9Sprite : public Node, public ColorCascade {
public:
    static Scale9Sprite* create();
    // A missing picture gives a nine-slice sprite that draws nothing.
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    // False (and an empty nine-slice sprite) when there is no picture.
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    void setCapInsets(const Rect& capInsets) { capInsets_ = capInsets; }
    const Rect& getCapInsets() const { return capInsets_; }
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    // The picture's own size in points.
    Size getOriginalSize() const;

    void draw(RenderContext& context, const AffineTransform& nodeToPixels) override;

protected:
    Scale9Sprite() = default;
    template <class T, class... Args> friend T* createWithInit(Args&&... args);

private:
    bool initEmpty();
    // The centre part actually used: the insets given, or the middle third.
    Rect effectiveInsets() const;

    RefPtr<SpriteFrame> frame_;
    Rect capInsets_;
    QuadBatch batch_;
};

} // namespace platform
