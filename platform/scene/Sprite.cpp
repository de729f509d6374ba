/*
 * Turns a file, texture or frame into a sprite's picture state, then turns that state into one
 * textured quad per draw. The init forms first reset everything in initEmpty, then set the texture
 * and finish in the three-argument setTextureRect, which sets the rectangle, offset and content
 * size together. quadRect, textureRegion and draw read that same state, and displayFrame packs it
 * back into a frame.
 */
#include "platform/scene/Sprite.h"

#include "platform/render/RenderContext.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/SpriteFrameCache.h"

namespace platform {

Sprite* Sprite::create() {
    return createWithInit<Sprite>();
}

// Sprites are made even when their picture is missing, so a screen with a missing file still
// builds; the failed init has left the sprite empty.
Sprite* Sprite::create(const std::string& file) {
    auto* sprite = new Sprite();
    sprite->initWithFile(file);
    return autoreleased(sprite);
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    auto* sprite = new Sprite();
    sprite->initWithFile(file, rect);
    return autoreleased(sprite);
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    auto* sprite = new Sprite();
    sprite->initWithTexture(texture);
    return autoreleased(sprite);
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    auto* sprite = new Sprite();
    sprite->initWithTexture(texture, rect);
    return autoreleased(sprite);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new Sprite();
    sprite->initWithSpriteFrame(frame);
    return autoreleased(sprite);
}

// A name the cache cannot resolve comes back as null, which initWithSpriteFrame turns into an
// empty sprite, so the result here is not null.
Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::shared().spriteFrameByName(name));
}

Sprite* Sprite::autoreleased(Sprite* sprite) {
    sprite->autorelease();
    return sprite;
}

bool Sprite::init() {
    return initEmpty();
}

// Not virtual on purpose: a subclass's init may call the initWith... forms.
bool Sprite::initEmpty() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Point(0.5f, 0.5f));
    // Clearing the picture state here lets a sprite that already shows something be initialised
    // again. The flips are cleared too, so set them after any init form.
    texture_ = nullptr;
    rect_ = Rect();
    offset_ = Point();
    flipX_ = flipY_ = false;
    setContentSize(Size());
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    return initWithTexture(TextureCache::shared().addImage(file));
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    return initWithTexture(TextureCache::shared().addImage(file), rect);
}

bool Sprite::initWithTexture(Texture* texture) {
    // The null check comes first because the whole-picture rectangle is read from the texture.
    if (!texture) {
        initEmpty();
        return false;
    }
    return initWithTexture(texture, Rect(Point(), texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    // Resetting before the null check means a failed init still leaves a usable empty sprite; it
    // must also precede the assignment of texture_, which it clears.
    initEmpty();
    if (!texture) {
        return false;
    }
    texture_ = texture;
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    initEmpty();
    if (!frame) {
        return false;
    }
    // The call is virtual, so a subclass that overrides setDisplayFrame also sees the first frame
    // given at init.
    setDisplayFrame(frame);
    return true;
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) {
        return;
    }
    texture_ = frame->getTexture();
    setTextureRect(frame->getRect(), frame->getOriginalSize(), frame->getOffset());
}

SpriteFrame* Sprite::displayFrame() const {
    if (!texture_) {
        return nullptr;
    }
    // The content size stands in for the original size, so a later setContentSize would show up in
    // the frame. The flips are not part of it.
    return SpriteFrame::createWithTexture(texture_.get(), rect_, offset_, getContentSize());
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    // Frames that differ only in offset or original size count as the same here.
    return frame && texture_ && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

void Sprite::setTexture(Texture* texture, bool resetRect) {
    texture_ = texture;
    // With a null texture, or with resetRect false, the old rectangle, offset and content size
    // stay in place.
    if (texture && resetRect) {
        setTextureRect(Rect(Point(), texture->getContentSize()));
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, rect.size, Point());
}

void Sprite::setTextureRect(const Rect& rect, const Size& untrimmedSize, Point offset) {
    rect_ = rect;
    offset_ = offset;
    setContentSize(untrimmedSize);
}

Rect Sprite::quadRect() const {
    const Size& size = getContentSize();
    Point offset(flipX_ ? -offset_.x : offset_.x, flipY_ ? -offset_.y : offset_.y);
    // The trimmed part is centred in the content size and then moved by the offset, which changes
    // sign with a flip. A 40x30 part of a 60x50 original with offset (5, -2) lies at x = 10 + 5 =
    // 15, y = 10 - 2 = 8; with flipX, x = 10 - 5 = 5, so the margins of 15 and 5 swap sides.
    return Rect((size.width - rect_.size.width) / 2 + offset.x,
                (size.height - rect_.size.height) / 2 + offset.y, rect_.size.width,
                rect_.size.height);
}

TextureRegion Sprite::textureRegion() const {
    if (!texture_) {
        return {};
    }
    // The rectangle is kept in points but the region is cut in pixels: at 2 pixels per point, (10,
    // 20) sized 30x40 becomes (20, 40) sized 60x80.
    float scale = texture_->pixelsPerPoint();
    Rect pixels(rect_.origin * scale, rect_.size * scale);
    return TextureRegion::fromPixelRect(pixels, texture_->getPixelSize()).flipped(flipX_, flipY_);
}

Color4B Sprite::vertexColor() const {
    Color3B color = displayedColor(this);
    return {color.r, color.g, color.b, displayedOpacity(this)};
}

void Sprite::draw(RenderContext& context, const AffineTransform& nodeToPixels) {
    if (!texture_ || !context.renderer || rect_.size.width <= 0 || rect_.size.height <= 0) {
        return;
    }
    // The batch is a member reused from draw to draw, so it is emptied before this draw's quad
    // goes in.
    batch_.clear();
    batch_.addQuad(nodeToPixels, quadRect(), textureRegion(), vertexColor());
    batch_.draw(*context.renderer, texture_.get());
}

} // namespace platform
