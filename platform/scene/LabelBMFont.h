#pragma once

#include <string>
#include <vector>

#include "platform/core/RefPtr.h"
#include "platform/render/BitmapFont.h"
#include "platform/render/FontRenderer.h"
#include "platform/scene/ColorCascade.h"
#include "platform/scene/Node.h"
#include "platform/scene/QuadBatch.h"

namespace platform {

// Text drawn with the glyph pictures of a bitmap font (a text .fnt description and its page
// pictures). Lines break at '\n' and are aligned against the longest one; characters the font
// lacks are skipped. Content size: the longest line by the number of lines. Anchor (0.5, 0.5).
// A font that cannot be read gives a label that draws nothing (the font loader logged it).
class LabelBMFont : public Node, public ColorCascade {
public:
    static LabelBMFont* create();
    static LabelBMFont* create(const std::string& text, const std::string& fntFile,
                               TextAlignment alignment = TextAlignment::Left);

    bool init() override;
    bool initWithString(const std::string& text, const std::string& fntFile,
                        TextAlignment alignment);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setAlignment(TextAlignment alignment);
    TextAlignment getAlignment() const { return alignment_; }
    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return fntFile_; }
    BitmapFont* getFont() const { return font_.get(); }

    // The characters laid out, for drawing: one quad each.
    std::size_t getGlyphQuadCount() const { return glyphs_.size(); }

    void draw(RenderContext& context, const AffineTransform& nodeToPixels) override;

protected:
    LabelBMFont() = default;
    template <class T, class... Args> friend T* createWithInit(Args&&... args);

private:
    struct PlacedGlyph {
        int page;
        Rect local; // node space, points
        TextureRegion region;
    };
    void layout();

    std::string text_;
    std::string fntFile_;
    TextAlignment alignment_ = TextAlignment::Left;
    RefPtr<BitmapFont> font_;
    std::vector<PlacedGlyph> glyphs_;
    QuadBatch batch_;
};

} // namespace platform
