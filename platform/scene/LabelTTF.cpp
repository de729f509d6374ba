/*
 * Keeps a text with its style and turns them into a texture that the sprite base shows. Each
 * setter compares the new value with the stored one and calls renderText() only when they differ,
 * while initialisation fills the fields first and renders once. renderText() converts points to
 * texture pixels, asks the shared font renderer for the picture, converts the fitted size back to
 * points and hands the texture to the sprite.
 */
#include "platform/scene/LabelTTF.h"

#include "platform/render/PictureSet.h"
#include "platform/scene/NodeCreation.h"

namespace platform {

LabelTTF* LabelTTF::create() {
    return createWithInit<LabelTTF>();
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextAlignment::Center,
                  VerticalTextAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextAlignment alignment) {
    return create(text, fontName, fontSize, dimensions, alignment, VerticalTextAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextAlignment alignment,
                           VerticalTextAlignment verticalAlignment) {
    return autoreleasedIfInitialised(new LabelTTF(), [&](LabelTTF& label) {
        return label.initWithString(text, fontName, fontSize, dimensions, alignment,
                                    verticalAlignment);
    });
}

bool LabelTTF::init() {
    return initWithString("", "", 12, Size(), TextAlignment::Center, VerticalTextAlignment::Top);
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextAlignment alignment,
                              VerticalTextAlignment verticalAlignment) {
    if (!Sprite::init()) {
        return false;
    }
    // The fields are assigned directly, since going through the setters could render once per
    // changed value. The count restarts at 0, so it is 1 after initialisation.
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    alignment_ = alignment;
    verticalAlignment_ = verticalAlignment;
    renderCount_ = 0;
    renderText();
    return true;
}

void LabelTTF::setString(const std::string& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    renderText();
}

void LabelTTF::setFontName(const std::string& fontName) {
    if (fontName != fontName_) {
        fontName_ = fontName;
        renderText();
    }
}

void LabelTTF::setFontSize(float fontSize) {
    if (fontSize != fontSize_) {
        fontSize_ = fontSize;
        renderText();
    }
}

void LabelTTF::setDimensions(const Size& dimensions) {
    if (!(dimensions == dimensions_)) {
        dimensions_ = dimensions;
        renderText();
    }
}

void LabelTTF::setHorizontalAlignment(TextAlignment alignment) {
    if (alignment != alignment_) {
        alignment_ = alignment;
        renderText();
    }
}

void LabelTTF::setVerticalAlignment(VerticalTextAlignment alignment) {
    if (alignment != verticalAlignment_) {
        verticalAlignment_ = alignment;
        renderText();
    }
}

void LabelTTF::renderText() {
    // Rendered at the texture density times the chosen picture set's, so that the texture's
    // size in points is the text's and it is as sharp as the pictures beside it.
    const float setScale = PictureSet::pixelsPerPoint();
    float scale = Texture::getContentScaleFactor() * setScale;
    TextStyle style;
    style.font = fontName_;
    // With a content scale of 2 and a set scale of 1.5, a 12 point font is requested at 36 pixels
    // and a box 100 wide at 300. A zero box side stays zero and so remains unbounded.
    style.size = fontSize_ * scale;
    style.boxWidth = dimensions_.width * scale;
    style.boxHeight = dimensions_.height * scale;
    style.alignment = alignment_;
    style.verticalAlignment = verticalAlignment_;
    style.minimumScale = kMinimumFitScale;
    // Counted before the attempt, so a render that yields no texture counts too.
    ++renderCount_;
    // A missing font has been logged; the label then shows nothing.
    TextFit fit;
    Texture* texture = FontRenderer::shared().renderText(text_, style, &fit);
    // The renderer works in pixels: a 36 pixel request fitted at 27 with a scale of 3 reads back
    // as 9 points. The test avoids dividing by zero.
    fittedFontSize_ = scale > 0 ? fit.size / scale : fit.size;
    textFitted_ = fit.fits;
    if (texture) {
        // The picture scale is set before setTexture(), so the sprite never receives the texture
        // without its density.
        texture->setPictureScale(setScale);
        setTexture(texture);
    } else {
        // The rectangle is emptied along with the texture, so the area of an earlier text is not
        // kept.
        setTexture(nullptr);
        setTextureRect(Rect());
    }
}

} // namespace platform
