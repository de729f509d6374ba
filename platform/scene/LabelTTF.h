#pragma once

#include <string>

#include "platform/render/FontRenderer.h"
#include "platform/scene/Sprite.h"

namespace platform {

// Text drawn with a TrueType font: a font file ("data/font/mini.ttf") or a family name
// ("Arial"; empty for the default font), a size in points, and optionally a box that the text
// wraps in and is aligned within. A text too long for a box of both width and height shrinks
// down to kMinimumFitScale of its size to fit it, and is cut at the box (at a whole line) if it
// still does not. The text is rendered into a texture only when something about it changes;
// the label's content size is that texture's size in points (the box, when one is given).
// Glyphs are white, so the label's colour is the text's colour.
class LabelTTF : public Sprite {
public:
    static constexpr float kMinimumFitScale = 0.6f;

    static LabelTTF* create();
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    // A zero dimension leaves that axis unbounded.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextAlignment alignment);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextAlignment alignment,
                            VerticalTextAlignment verticalAlignment);

    bool init() override;
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions, TextAlignment alignment,
                        VerticalTextAlignment verticalAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float fontSize);
    float getFontSize() const { return fontSize_; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextAlignment alignment);
    TextAlignment getHorizontalAlignment() const { return alignment_; }
    void setVerticalAlignment(VerticalTextAlignment alignment);
    VerticalTextAlignment getVerticalAlignment() const { return verticalAlignment_; }

    // The size in points the text is drawn at: the font size, or smaller to fit the box.
    float getFittedFontSize() const { return fittedFontSize_; }
    // Whether the whole text stands in the box at the fitted size.
    bool isTextFitted() const { return textFitted_; }

    // How many times the text was rendered (each change renders it once).
    unsigned getRenderCount() const { return renderCount_; }

protected:
    LabelTTF() = default;
    template <class T, class... Args> friend T* createWithInit(Args&&... args);

private:
    void renderText();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 0;
    Size dimensions_;
    TextAlignment alignment_ = TextAlignment::Left;
    VerticalTextAlignment verticalAlignment_ = VerticalTextAlignment::Top;
    unsigned renderCount_ = 0;
    float fittedFontSize_ = 0;
    bool textFitted_ = false;
};

} // namespace platform
