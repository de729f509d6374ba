#pragma once

#include <string>

#include "platform/core/RefPtr.h"
#include "platform/render/Texture.h"
#include "platform/scene/ColorCascade.h"
#include "platform/scene/Node.h"
#include "platform/scene/QuadBatch.h"
#include "platform/scene/SpriteFrame.h"

namespace platform {

// A picture on the stage: a rectangle of a texture drawn as one quad under the node's transform,
// tinted by its displayed colour and opacity (its ancestors' fades reach it; its own colour and
// opacity do not reach its children). Anchor (0.5, 0.5); content size = the frame's
// original size in points. A sprite whose picture could not be loaded has no texture, a zero
// size, and draws nothing.
class Sprite : public Node, public ColorCascade {
public:
    // An empty sprite: no texture until one is given.
    static Sprite* create();
    // The whole picture of a resource name (through the texture cache). A missing picture gives
    // an empty sprite; the texture cache has logged it.
    static Sprite* create(const std::string& file);
    // A rectangle of the picture, in points from its top-left corner.
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    // A null frame gives an empty sprite.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Through the sprite-frame cache, which also finds pictures by file name.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    // False (the sprite stays empty) when the picture cannot be loaded.
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithTexture(Texture* texture);
    bool initWithTexture(Texture* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Shows the frame's texture and rectangle (null: nothing changes).
    virtual void setDisplayFrame(SpriteFrame* frame);
    // A new frame describing what is shown now; null while the sprite has no texture.
    SpriteFrame* displayFrame() const;
    // Whether the frame's texture and rectangle are the ones shown.
    bool isFrameDisplayed(SpriteFrame* frame) const;

    // Replaces the texture; the rectangle becomes the whole picture when `resetRect`.
    void setTexture(Texture* texture, bool resetRect = true);
    Texture* getTexture() const { return texture_.get(); }
    // The part of the texture shown, in points from its top-left corner; the content size
    // becomes the rectangle's size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, const Size& untrimmedSize, Point offset);
    const Rect& getTextureRect() const { return rect_; }

    void setFlipX(bool flip) { flipX_ = flip; }
    bool isFlipX() const { return flipX_; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipY() const { return flipY_; }

    // Where the quad lies in node space (the trimmed picture inside the content rectangle) and
    // which part of the texture it shows, mirrored as the flips say.
    Rect quadRect() const;
    TextureRegion textureRegion() const;
    // The displayed colour with the displayed opacity, as the quad's vertices take it.
    Color4B vertexColor() const;

    bool passesOwnColorToChildren() const override { return false; }

    void draw(RenderContext& context, const AffineTransform& nodeToPixels) override;

protected:
    Sprite() = default;
    template <class T, class... Args> friend T* createWithInit(Args&&... args);

private:
    static Sprite* autoreleased(Sprite* sprite);
    bool initEmpty();

    RefPtr<Texture> texture_;
    Rect rect_;
    Point offset_;
    bool flipX_ = false;
    bool flipY_ = false;
    QuadBatch batch_;
};

} // namespace platform
