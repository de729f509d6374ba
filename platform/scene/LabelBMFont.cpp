/*
 * Turns text into one textured quad per character of a bitmap font and draws the quads page by
 * page. A change of text, alignment or font runs layout(), which decodes the UTF-8, places the
 * glyphs line by line in font pixels, then aligns, flips and scales them into node space and sets
 * the content size. draw() only reads the stored glyphs, so whatever affects placement has to go
 * through layout() first. Without a font the glyph list is empty and the size is zero.
 */
#include "platform/scene/LabelBMFont.h"

#include <algorithm>

#include "platform/render/RenderContext.h"
#include "platform/scene/NodeCreation.h"

namespace platform {

namespace {

// Code points of UTF-8 text; a malformed byte stands for itself, so nothing is lost silently
// and nothing reads past the end.
std::vector<char32_t> decodeUtf8(const std::string& text) {
    std::vector<char32_t> points;
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t value = 0;
        if (byte < 0x80) {
            length = 1;
            value = byte;
        } else if ((byte >> 5) == 0x6) {
            length = 2;
            value = byte & 0x1F;
        } else if ((byte >> 4) == 0xE) {
            length = 3;
            value = byte & 0x0F;
        } else if ((byte >> 3) == 0x1E) {
            length = 4;
            value = byte & 0x07;
        }
        // The length is still 0 for a stray continuation byte or a byte from 0xF8 up. The size
        // test comes before the loop, so a sequence cut off by the end of the text is rejected
        // unread.
        bool valid = length > 0 && i + std::size_t(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + std::size_t(k)]);
            valid = (next & 0xC0) == 0x80;
            // Each continuation byte adds six low bits: C3 A9 starts with 3, then (3 << 6) | 0x29
            // gives 233, which is U+00E9.
            value = (value << 6) | (next & 0x3F);
        }
        if (!valid) {
            // Only the one byte is consumed, so what follows is decoded on its own: C3 41 gives
            // U+00C3 and then 'A'.
            points.push_back(byte);
            ++i;
            continue;
        }
        points.push_back(value);
        i += std::size_t(length);
    }
    return points;
}

} // namespace

LabelBMFont* LabelBMFont::create() {
    return createWithInit<LabelBMFont>();
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile,
                                 TextAlignment alignment) {
    return autoreleasedIfInitialised(new LabelBMFont(), [&](LabelBMFont& label) {
        return label.initWithString(text, fntFile, alignment);
    });
}

bool LabelBMFont::init() {
    return initWithString("", "", TextAlignment::Left);
}

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile,
                                 TextAlignment alignment) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Point(0.5f, 0.5f));
    // Text and alignment are stored before setFntFile(), because that call already lays the label
    // out with them.
    text_ = text;
    alignment_ = alignment;
    fntFile_.clear();
    setFntFile(fntFile);
    return true;
}

void LabelBMFont::setString(const std::string& text) {
    if (text != text_) {
        text_ = text;
        layout();
    }
}

void LabelBMFont::setAlignment(TextAlignment alignment) {
    if (alignment != alignment_) {
        alignment_ = alignment;
        layout();
    }
}

void LabelBMFont::setFntFile(const std::string& fntFile) {
    // There is no comparison with the old name here, so setting the same file again requests the
    // font and lays out once more.
    fntFile_ = fntFile;
    font_ = fntFile.empty() ? nullptr : BitmapFont::createWithFile(fntFile);
    layout();
}

void LabelBMFont::layout() {
    glyphs_.clear();
    if (!font_) {
        setContentSize(Size());
        return;
    }
    // Font metrics are in the pixels of the page pictures.
    float toPoints = 1 / Texture::getContentScaleFactor();

    struct Line {
        std::size_t firstGlyph;
        float width;
    };
    // Starting with one line means that empty text still gets the height of a line, with zero
    // width.
    std::vector<Line> lines{{0, 0}};
    float pen = 0;
    char32_t previous = 0;
    for (char32_t point : decodeUtf8(text_)) {
        if (point == '\n') {
            lines.push_back({glyphs_.size(), 0});
            pen = 0;
            // Forgets the last character so that no pair is kerned across the line break.
            previous = 0;
            continue;
        }
        const BitmapGlyph* glyph = font_->glyph(point);
        if (!glyph) {
            // The pen and the previous character stay as they were, so the neighbours of a skipped
            // character are kerned as a pair.
            continue;
        }
        Texture* page = font_->getPage(glyph->page);
        if (!page) {
            continue;
        }
        pen += font_->kerning(previous, point);
        float lineTop = float(lines.size() - 1) * font_->getLineHeight();
        // The description counts the standard page's pixels; a sharp page has more of them.
        const float pageScale = page->getPictureScale();
        Rect source(glyph->rect.origin * pageScale, glyph->rect.size * pageScale);
        // Placed with y growing downwards for now; flipped once the height is known.
        glyphs_.push_back({glyph->page,
                           Rect(pen + glyph->xOffset, lineTop + glyph->yOffset,
                                glyph->rect.size.width, glyph->rect.size.height),
                           TextureRegion::fromPixelRect(source, page->getPixelSize())});
        pen += glyph->xAdvance;
        // The maximum is kept because a negative kerning or advance can move the pen back.
        lines.back().width = std::max(lines.back().width, pen);
        previous = point;
    }

    float width = 0;
    for (const Line& line : lines) {
        width = std::max(width, line.width);
    }
    float height = float(lines.size()) * font_->getLineHeight();
    // The part of a line's unused width that goes to its left. With a longest line of 100, a line
    // of 60 shifts by 20 when centred and by 40 when right aligned.
    float shareOfSlack = alignment_ == TextAlignment::Center  ? 0.5f
                         : alignment_ == TextAlignment::Right ? 1.0f
                                                              : 0.0f;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        // A line ends where the next begins; an empty line has both indices equal and moves
        // nothing.
        std::size_t end = l + 1 < lines.size() ? lines[l + 1].firstGlyph : glyphs_.size();
        float shift = (width - lines[l].width) * shareOfSlack;
        for (std::size_t g = lines[l].firstGlyph; g < end; ++g) {
            Rect& r = glyphs_[g].local;
            // With y downwards getMaxY() is the glyph's lower edge. In a text 40 high, a glyph
            // from 5 to 25 gets its bottom at 40 - 25 = 15, or 7.5 points when toPoints is 0.5.
            r = Rect((r.getMinX() + shift) * toPoints, (height - r.getMaxY()) * toPoints,
                     r.size.width * toPoints, r.size.height * toPoints);
        }
    }
    setContentSize(Size(width * toPoints, height * toPoints));
}

void LabelBMFont::draw(RenderContext& context, const AffineTransform& nodeToPixels) {
    if (!font_ || glyphs_.empty() || !context.renderer) {
        return;
    }
    // Colour and opacity are read at each draw, so a fade needs no new layout.
    Color3B color = displayedColor(this);
    Color4B vertexColor{color.r, color.g, color.b, displayedOpacity(this)};
    for (int page = 0; page < font_->getPageCount(); ++page) {
        batch_.clear();
        for (const PlacedGlyph& glyph : glyphs_) {
            if (glyph.page == page) {
                batch_.addQuad(nodeToPixels, glyph.local, glyph.region, vertexColor);
            }
        }
        batch_.draw(*context.renderer, font_->getPage(page));
    }
}

} // namespace platform
