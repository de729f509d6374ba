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
};

// Rasterises UTF-8 text into textures with white glyphs (a tint colours them). Lines break at
// '\n'; within a box width they wrap between words, and anywhere around CJK characters, which
// have no spaces; a word wider than the box is cut between characters.
class FontRenderer {
public:
    // The font that family names map to when it ships with the game.
    static constexpr const char* kShippedFont = "data/font/mini.ttf";

    static FontRenderer& shared();
    ~FontRenderer();
    FontRenderer(const FontRenderer&) = delete;
    FontRenderer& operator=(const FontRenderer&) = delete;

    // An autoreleased texture, or null with one log line when no font can be opened. Empty
    // text gives a transparent texture one line high.
    Texture* renderText(std::string_view utf8, const TextStyle& style);
    // The lines the text is laid out in; empty when no font can be opened.
    std::vector<std::string> layoutLines(std::string_view utf8, const TextStyle& style);

    // The font file a name stands for; empty when there is none.
    std::string resolveFontFile(std::string_view fontName) const;
    // Closes every open font (at shutdown; fonts open again on demand).
    void closeFonts();

private:
    FontRenderer();
    // The font for the text: the style's own, or a system font that has every glyph the
    // style's lacks.
    TTF_Font* fontFor(std::string_view utf8, const TextStyle& style);
    TTF_Font* openFont(const std::string& file, int pixelSize);

    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    bool ready_ = false;
};

} // namespace platform
