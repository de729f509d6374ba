#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"
#include "platform/core/RefPtr.h"
#include "platform/render/Texture.h"

namespace platform {

// One character of a bitmap font, in the pixels of its page picture.
struct BitmapGlyph {
    char32_t id = 0;
    Rect rect;         // in the page, origin at the picture's top-left
    float xOffset = 0; // from the pen position to the rect's left edge
    float yOffset = 0; // from the line's top to the rect's top edge
    float xAdvance = 0;
    int page = 0;
};

// A bitmap font read from a text font description (.fnt: "info", "common", "page", "char" and
// "kerning" lines of key=value pairs) with its page pictures.
class BitmapFont : public Ref {
public:
    // Reads the description through FileUtils; the pages are pictures named relative to the
    // description's folder. Fonts are kept by full path, so a second call shares the first
    // font. Null with one log line when the file is missing or malformed or a page is missing.
    static BitmapFont* createWithFile(std::string_view name);
    // Parses a description; `folder` (empty, or ending with '/') is where its pages are, and
    // `sourceName` names the description in log lines.
    static BitmapFont* createWithContents(std::string_view contents, const std::string& folder,
                                          const std::string& sourceName);
    // Forgets the fonts kept by createWithFile.
    static void purgeCachedFonts();

    // Null for a character the font does not have.
    const BitmapGlyph* glyph(char32_t id) const;
    // The extra advance between two characters; 0 when the pair has none.
    float kerning(char32_t first, char32_t second) const;
    float getLineHeight() const { return lineHeight_; }
    // From the line's top to the baseline.
    float getBase() const { return base_; }
    const std::string& getFace() const { return face_; }
    float getSize() const { return size_; }
    std::size_t getGlyphCount() const { return glyphs_.size(); }
    int getPageCount() const { return int(pages_.size()); }
    Texture* getPage(int index) const;

    BitmapFont() = default;

private:
    std::string face_;
    float size_ = 0;
    float lineHeight_ = 0;
    float base_ = 0;
    std::vector<RefPtr<Texture>> pages_;
    std::unordered_map<char32_t, BitmapGlyph> glyphs_;
    std::map<std::pair<char32_t, char32_t>, float> kernings_;

    friend class BitmapFontParser;
};

} // namespace platform
