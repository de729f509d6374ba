#pragma once

#include "platform/core/Color.h"
#include "platform/scene/ColorCascade.h"
#include "platform/scene/Layer.h"
#include "platform/scene/QuadBatch.h"

namespace platform {

// A layer filled with one colour at an opacity: a rectangle from its lower-left corner over its
// content size, which is the design size unless given. Its opacity is the fill's alpha: it is
// faded with its parents but does not dim its own children.
class LayerColor : public Layer, public ColorCascade {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    bool passesOwnColorToChildren() const override { return false; }
    void draw(RenderContext& context, const AffineTransform& nodeToPixels) override;

protected:
    LayerColor() = default;
    template <class T, class... Args> friend T* createWithInit(Args&&... args);

private:
    QuadBatch batch_;
};

} // namespace platform
