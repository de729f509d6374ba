/*
 * Draws one picture as a grid of up to nine quads, so that its corners keep their size while the
 * rest stretches. Setting a frame also resets the content size to the picture's. Nothing is cut up
 * until draw, which works out the insets in force, splits the content size around the caps, pairs
 * each drawn cell with its picture cell and sends the quads off in one batch.
 */
#include "platform/scene/Scale9Sprite.h"

#include <algorithm>

#include "platform/render/RenderContext.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/SpriteFrameCache.h"

namespace platform {

namespace {

// Splits a length into three parts: the two caps keep their length unless together they are
// longer than the whole, then they shrink in proportion and the middle is empty.
struct Spans {
    float first, middle, last;
};

Spans splitLength(float total, float firstCap, float lastCap) {
    float caps = firstCap + lastCap;
    // When the caps do not fit, both shrink by the same factor: caps of 10 and 10 in a total of 15
    // give 7.5, 0, 7.5, while a total of 100 gives 10, 80, 10. The second test keeps a zero sum
    // out of the division.
    if (caps > total && caps > 0) {
        float shrink = total / caps;
        return {firstCap * shrink, 0, lastCap * shrink};
    }
    return {firstCap, total - caps, lastCap};
}

} // namespace

Scale9Sprite* Scale9Sprite::create() {
    return createWithInit<Scale9Sprite>();
}

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
    return create(file, Rect());
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    return createWithSpriteFrame(
        SpriteFrame::createWithTexture(TextureCache::shared().addImage(file)), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createWithSpriteFrame(frame, Rect());
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    auto* sprite = new Scale9Sprite();
    // A failed init is not passed on: without a frame the caller still gets an empty sprite, not
    // null.
    sprite->initWithSpriteFrame(frame, capInsets);
    sprite->autorelease();
    return sprite;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::shared().spriteFrameByName(name));
}

bool Scale9Sprite::init() {
    return initEmpty();
}

bool Scale9Sprite::initEmpty() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Point(0.5f, 0.5f));
    capInsets_ = Rect();
    frame_ = nullptr;
    setContentSize(Size());
    return true;
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    // initEmpty runs before the frame is tested, so a null frame still leaves the anchor set and
    // the size zero.
    if (!initEmpty() || !frame) {
        return false;
    }
    capInsets_ = capInsets;
    setSpriteFrame(frame);
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    // A size set earlier is lost here, so a preferred size has to be set after the frame.
    setContentSize(frame ? frame->getRect().size : Size());
}

Size Scale9Sprite::getOriginalSize() const {
    return frame_ ? frame_->getRect().size : Size();
}

Rect Scale9Sprite::effectiveInsets() const {
    Size size = getOriginalSize();
    // One empty side is enough to drop the given insets on both axes. A picture of 30 by 60 then
    // gets the centre (10, 20, 10, 20).
    if (capInsets_.size.width <= 0 || capInsets_.size.height <= 0) {
        return Rect(size.width / 3, size.height / 3, size.width / 3, size.height / 3);
    }
    return capInsets_;
}

void Scale9Sprite::draw(RenderContext& context, const AffineTransform& nodeToPixels) {
    if (!frame_ || !context.renderer) {
        return;
    }
    Size picture = getOriginalSize();
    Rect centre = effectiveInsets();
    const Size& size = getContentSize();
    if (picture.width <= 0 || picture.height <= 0 || size.width <= 0 || size.height <= 0) {
        return;
    }

    // Picture parts in points from the picture's top-left corner, columns left to right and
    // rows top to bottom.
    float sourceX[4] = {0, centre.getMinX(), centre.getMaxX(), picture.width};
    float sourceY[4] = {0, centre.getMinY(), centre.getMaxY(), picture.height};
    // Drawn parts in node space: columns left to right, rows bottom to top.
    Spans columns = splitLength(size.width, sourceX[1], picture.width - sourceX[2]);
    // Heights run upwards here but downwards in the picture, so the picture's bottom cap comes
    // first and its top cap last.
    Spans rows = splitLength(size.height, picture.height - sourceY[2], sourceY[1]);
    // The last edge is the full width itself, not the sum of the parts, so rounding cannot move
    // the far side.
    float drawnX[4] = {0, columns.first, columns.first + columns.middle, size.width};
    float drawnY[4] = {0, rows.first, rows.first + rows.middle, size.height};

    Texture* texture = frame_->getTexture();
    Rect frameRect = frame_->getRect();
    float scale = texture->pixelsPerPoint();
    Color3B color = displayedColor(this);
    Color4B vertexColor{color.r, color.g, color.b, displayedOpacity(this)};

    batch_.clear();
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            // Drawn row 0 is the bottom, which is picture row 2.
            int sourceRow = 2 - row;
            Rect local(drawnX[column], drawnY[row], drawnX[column + 1] - drawnX[column],
                       drawnY[row + 1] - drawnY[row]);
            Rect source(
                frameRect.getMinX() + sourceX[column], frameRect.getMinY() + sourceY[sourceRow],
                sourceX[column + 1] - sourceX[column], sourceY[sourceRow + 1] - sourceY[sourceRow]);
            // Cells without area occur when the caps have squeezed out the middle or an inset
            // touches the picture's edge; they have nothing to show.
            if (local.size.width <= 0 || local.size.height <= 0 || source.size.width <= 0 ||
                source.size.height <= 0) {
                continue;
            }
            Rect pixels(source.origin * scale, source.size * scale);
            batch_.addQuad(nodeToPixels, local,
                           TextureRegion::fromPixelRect(pixels, texture->getPixelSize()),
                           vertexColor);
        }
    }
    batch_.draw(*context.renderer, texture);
}

} // namespace platform
