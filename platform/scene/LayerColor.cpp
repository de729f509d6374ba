/*
 * Fills a rectangle with a single colour, drawn as one untextured quad. The initialisers split the
 * given colour into the cascade's colour and opacity, and draw joins them again after the parents'
 * influence has been applied. Size changes go through the node's content size, which draw reads
 * each time, so nothing has to be rebuilt.
 */
#include "platform/scene/LayerColor.h"

#include "platform/render/RenderContext.h"
#include "platform/scene/Director.h"
#include "platform/scene/NodeCreation.h"

namespace platform {

LayerColor* LayerColor::create() {
    return createWithInit<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color) {
    return autoreleasedIfInitialised(new LayerColor(),
                                     [&](LayerColor& layer) { return layer.initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return autoreleasedIfInitialised(new LayerColor(), [&](LayerColor& layer) {
        return layer.initWithColor(color, width, height);
    });
}

bool LayerColor::init() {
    // With an alpha of 0 the layer draws nothing until it is given an opacity.
    return initWithColor(Color4B{0, 0, 0, 0});
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size design = Director::getInstance()->getWinSize();
    return initWithColor(color, design.width, design.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The qualified call reaches the base version; an unqualified init() would come back here
    // through LayerColor::init and never end. It also sets the design size, so the requested size
    // has to be set after it.
    if (!Layer::init()) {
        return false;
    }
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width) {
    // The other side is kept: 100 by 50 with a new width of 80 becomes 80 by 50.
    setContentSize(Size(width, getContentSize().height));
}

void LayerColor::changeHeight(float height) {
    setContentSize(Size(getContentSize().width, height));
}

void LayerColor::changeWidthAndHeight(float width, float height) {
    setContentSize(Size(width, height));
}

void LayerColor::draw(RenderContext& context, const AffineTransform& nodeToPixels) {
    std::uint8_t alpha = displayedOpacity(this);
    if (!context.renderer || alpha == 0) {
        return;
    }
    Color3B color = displayedColor(this);
    // The batch is a member that lives between frames; without clearing, the quads of earlier
    // frames would pile up in it.
    batch_.clear();
    batch_.addQuad(nodeToPixels, Rect(Point(), getContentSize()), TextureRegion{},
                   Color4B{color.r, color.g, color.b, alpha});
    batch_.draw(*context.renderer, nullptr);
}

} // namespace platform
