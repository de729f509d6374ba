#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace platform {

class Texture;

enum class TextAlignment { Left, Center, Right };
enum class VerticalTextAlignment { Top, Center, Bottom };

struct TextStyle {
    // A font file ("data/font/x.ttf", resolved through FileUtils) or a family name such as
    // "Arial", which maps to the shipped font or, failing that, a system font.
    std::string font = "Arial";
    float size = 24;     // pixels
    float boxWidth = 0;  // 0: no wrapping, as wide as the longest line
    float boxHeight = 0; // 0: as tall as the lines
    TextAlignment alignment = TextAlignment::Left;
    VerticalTextAlignment verticalAlignment = VerticalTextAlignment::Top;
    // With a box of both width and height: the smallest share of `size` the text may shrink to
    // so that it fits the box. 1 keeps the size whatever the text.
    float minimumScale = 1;
};

// How a text is laid out in its style's box.
struct TextFit {
    float size = 0;                 // pixels: the style's size, or smaller to fit
    std::vector<std::string> lines; // the lines drawn at that size
    bool fits = false;              // every line within the width, all of them within the height
};

// Rasterises UTF-8 text into textures with white glyphs (a tint colours them). Malformed UTF-8
// draws U+FFFD in place of the bad bytes. Lines break at mandatory breaks ('\n'); within a box
// width they wrap where the Unicode line-breaking rules allow (LineBreaker), so words of
// spaced scripts stay whole and no line starts with closing punctuation; a word wider than the
// box on its own is cut between characters. A text too tall or too wide for its box shrinks in
// steps of 5 % of its size down to the style's minimum scale; what still does not fit is cut
// at the box, at a whole line.
class FontRenderer {
public:
    // The font that family names map to when it ships with the game.
    static constexpr const char* kShippedFont = "data/font/mini.ttf";

    static FontRenderer& shared();
    ~FontRenderer();
    FontRenderer(const FontRenderer&) = delete;
    FontRenderer& operator=(const FontRenderer&) = delete;

    // An autoreleased texture, or null with one log line when no font can be opened. Empty
    // text gives a transparent texture one line high. `used`, when given, receives the size
    // and lines drawn.
    Texture* renderText(std::string_view utf8, const TextStyle& style, TextFit* used = nullptr);
    // The lines the text is laid out in; empty when no font can be opened.
    std::vector<std::string> layoutLines(std::string_view utf8, const TextStyle& style);
    // The size and lines the text is drawn with (renderText draws exactly these); size 0 and
    // no lines when no font can be opened.
    TextFit fitText(std::string_view utf8, const TextStyle& style);
    // Whether the text fits the style's box at the style's own size, shrinking ignored.
    bool fitsBox(std::string_view utf8, const TextStyle& style);

    // The characters of the text (spaces and controls aside) that the style's font lacks, in
    // order; they are drawn from a system font that has them, if one does. Empty as well when
    // no font can be opened.
    std::u32string missingGlyphs(std::string_view utf8, const TextStyle& style);

    // The font file a name stands for; empty when there is none.
    std::string resolveFontFile(std::string_view fontName) const;
    // Closes every open font (at shutdown; fonts open again on demand).
    void closeFonts();

private:
    FontRenderer();
    // The font for the text: the style's own, or a system font that has every glyph the
    // style's lacks.
    TTF_Font* fontFor(std::string_view utf8, const TextStyle& style);
    // fitText, also telling the font the chosen size was laid out with (null when none).
    TextFit fitText(std::string_view utf8, const TextStyle& style, TTF_Font*& chosen);
    TTF_Font* openFont(const std::string& file, int pixelSize);

    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    bool ready_ = false;
};

} // namespace platform
