/*
 * Turns UTF-8 text into a white-glyph texture in three stages: choose a font, lay out the lines,
 * then merge each rasterised line into one canvas. The layout stage is shared, so the public
 * queries about lines, size and fit give the answers that drawing uses. It tries pixel sizes from
 * largest to smallest and chooses a font anew at each, since a font is opened for one size. Open
 * fonts stay in a cache keyed by file and pixel size, and the raw pointers handed between the
 * stages belong to that cache, so closing the fonts invalidates them.
 */
#include "platform/render/FontRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/render/LineBreaker.h"
#include "platform/render/TextWrapper.h"
#include "platform/render/Texture.h"
#include "platform/render/Utf8Text.h"

namespace platform {

namespace {

// System fonts tried in turn, those with CJK glyphs first.
const char* const kSystemFonts[] = {
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
};

// The code points of the text, U+FFFD for each byte that starts no sequence.
std::u32string decodeUtf8(std::string_view text) {
    std::u32string points;
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length. A stray continuation byte matches
        // none of the patterns and takes length 1, which the valid test below tells apart from
        // ASCII.
        std::size_t length = byte < 0x80           ? 1
                             : (byte >> 5) == 0x6  ? 2
                             : (byte >> 4) == 0xE  ? 3
                             : (byte >> 3) == 0x1E ? 4
                                                   : 1;
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For
        // E4 B8 AD, the lead gives 4, then 0x138, then 0x4E2D.
        char32_t value = length == 1 ? byte : byte & (0x3F >> (length - 1));
        bool valid = byte < 0x80 || length > 1;
        // A sequence cut off by the end of the text must not be read past it. Only its lead byte
        // is consumed here; the bytes after it are judged on their own.
        if (i + length > text.size()) {
            length = 1;
            valid = false;
        }
        for (std::size_t k = 1; valid && k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                // Stepping on by one byte, not the announced length, keeps a good character that
                // follows a broken lead byte from being swallowed.
                length = 1;
                break;
            }
            value = (value << 6) | (next & 0x3F);
        }
        points.push_back(valid ? value : U'\uFFFD');
        i += length;
    }
    return points;
}

// Blanks that need no glyph, so a font lacking them is not rejected; 0x3000 is the ideographic
// space.
bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// The drawn characters the font lacks, in order; with `first`, only the first of them.
std::u32string glyphsMissing(TTF_Font* font, std::string_view utf8, bool first) {
    std::u32string missing;
    for (char32_t point : decodeUtf8(utf8)) {
        // Control characters such as line feeds are skipped, as they are never drawn as glyphs. A
        // missing character that occurs twice is listed twice.
        if (point >= 0x20 && !isSpace(point) && !TTF_GlyphIsProvided32(font, Uint32(point))) {
            missing += point;
            if (first) {
                break;
            }
        }
    }
    return missing;
}

// Width in pixels of one line at the font's opened size. The zero start value means that a failed
// measurement counts as no width.
int textWidth(TTF_Font* font, const std::string& text) {
    if (text.empty()) {
        return 0;
    }
    int w = 0;
    int h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return w;
}

// Lays a line's white glyphs over the canvas, keeping the stronger coverage where lines touch.
void mergeGlyphs(SDL_Surface* canvas, SDL_Surface* line, int left, int top) {
    // With RGBA32 the bytes lie in the order R, G, B, A on any byte order, so offset 3 below is
    // alpha. The canvas must have the same format.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        return;
    }
    for (int y = 0; y < rgba->h; ++y) {
        int cy = top + y;
        // Rows and columns outside the canvas are dropped one by one, because a line may be wider
        // or lower than its box and its left offset may be negative.
        if (cy < 0 || cy >= canvas->h) {
            continue;
        }
        const auto* src = static_cast<const Uint8*>(rgba->pixels) + std::size_t(y) * rgba->pitch;
        auto* dst = static_cast<Uint8*>(canvas->pixels) + std::size_t(cy) * canvas->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            int cx = left + x;
            if (cx < 0 || cx >= canvas->w) {
                continue;
            }
            Uint8* out = dst + std::size_t(cx) * 4;
            // Only alpha is written, as the canvas is already white. Where coverages 200 and 120
            // meet, 200 stays; adding them could overflow the byte.
            out[3] = std::max(out[3], src[std::size_t(x) * 4 + 3]);
        }
    }
    SDL_FreeSurface(rgba);
}

// The callable holds the bare font pointer, so it must not be used after the fonts are closed.
// Each piece is copied to a string because SDL_ttf needs a terminating zero.
TextWrapper::Measure measureWith(TTF_Font* font) {
    return [font](std::string_view piece) { return float(textWidth(font, std::string(piece))); };
}

// How many lines of the font stand in a box height: at least one, which a box lower than a
// line then cuts.
std::size_t linesInHeight(TTF_Font* font, float boxHeight) {
    if (boxHeight <= 0) {
        return std::numeric_limits<std::size_t>::max();
    }
    int lineSkip = std::max(1, TTF_FontLineSkip(font));
    int glyphHeight = std::max(1, TTF_FontHeight(font));
    if (boxHeight < float(glyphHeight)) {
        return 1;
    }
    // The first line takes the glyph height and each further one a line skip. With a box of 100,
    // glyph height 28 and skip 30, 72 / 30 gives 2, plus 1 is 3 lines (88 pixels); a fourth would
    // need 118.
    return std::size_t((boxHeight - float(glyphHeight)) / float(lineSkip)) + 1;
}

// The pixel sizes to try, largest first: the style's size, then, for a text that may shrink
// into its box, steps of 5 % of it down to the minimum scale.
std::vector<int> candidateSizes(const TextStyle& style) {
    std::vector<int> sizes{std::max(1, int(std::lround(style.size)))};
    // Shrinking needs both box sides. The negated comparison also sends a NaN scale down this
    // path.
    if (style.boxWidth <= 0 || style.boxHeight <= 0 || !(style.minimumScale < 1)) {
        return sizes;
    }
    constexpr float kStep = 0.05f;
    // The small tolerance keeps the last step when rounding puts it just under the minimum. Size
    // 24 with minimum 0.5 gives 24, 23, 22, 20, 19, 18, 17, 16, 14, 13, 12.
    for (int step = 1; 1 - kStep * float(step) >= style.minimumScale - 1e-4f; ++step) {
        int pixels = std::max(1, int(std::lround(style.size * (1 - kStep * float(step)))));
        // Small sizes round to the same pixel count (5 and 4.75 both give 5), and laying out the
        // same size twice would change nothing.
        if (pixels < sizes.back()) {
            sizes.push_back(pixels);
        }
    }
    return sizes;
}

// Compares in lower case, so "A.TTF" counts too; the unsigned char parameter keeps tolower defined
// for bytes above 0x7F.
bool hasFontExtension(std::string_view name) {
    std::string extension = std::filesystem::path(name).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension == ".ttf" || extension == ".ttc" || extension == ".otf";
}

std::string firstSystemFont() {
    for (const char* file : kSystemFonts) {
        if (std::filesystem::exists(file)) {
            return file;
        }
    }
    return {};
}

} // namespace

FontRenderer& FontRenderer::shared() {
    static FontRenderer renderer;
    return renderer;
}

FontRenderer::FontRenderer() {
    // A failed start is remembered, and font lookups then give null instead of calling into the
    // engine.
    ready_ = TTF_Init() == 0;
    if (!ready_) {
        log("FontRenderer: cannot start the font engine: %s", TTF_GetError());
    }
}

FontRenderer::~FontRenderer() {
    // Fonts have to be closed while the engine is still running, hence before TTF_Quit.
    closeFonts();
    if (ready_) {
        TTF_Quit();
    }
}

void FontRenderer::closeFonts() {
    for (auto& [key, font] : fonts_) {
        TTF_CloseFont(font);
    }
    fonts_.clear();
}

std::string FontRenderer::resolveFontFile(std::string_view fontName) const {
    FileUtils& files = FileUtils::shared();
    // Only a name that looks like a file is tried as one. If that file does not exist, it falls
    // through to the shipped font just as a family name does.
    if (!fontName.empty() && (hasFontExtension(fontName) || fontName.find('/') != fontName.npos)) {
        if (files.isFileExist(fontName)) {
            return files.fullPathForFilename(fontName);
        }
    }
    if (files.isFileExist(kShippedFont)) {
        return files.fullPathForFilename(kShippedFont);
    }
    return firstSystemFont();
}

// Returns a font owned by the cache, so callers must not close it. Failures are not cached: a
// later call tries the file again and logs again.
TTF_Font* FontRenderer::openFont(const std::string& file, int pixelSize) {
    auto key = std::make_pair(file, pixelSize);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) {
        return found->second;
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        log("FontRenderer: cannot open font %s: %s", file.c_str(), TTF_GetError());
        return nullptr;
    }
    fonts_[key] = font;
    return font;
}

TTF_Font* FontRenderer::fontFor(std::string_view utf8, const TextStyle& style) {
    if (!ready_) {
        log("FontRenderer: no font engine");
        return nullptr;
    }
    int pixelSize = std::max(1, int(std::lround(style.size)));
    std::string file = resolveFontFile(style.font);
    if (file.empty()) {
        log("FontRenderer: no font for \"%s\"", style.font.c_str());
        return nullptr;
    }
    TTF_Font* font = openFont(file, pixelSize);
    if (!font) {
        return nullptr;
    }
    // One missing character settles the matter, so the search stops at the first.
    auto missesGlyphs = [&utf8](TTF_Font* candidate) {
        return !glyphsMissing(candidate, utf8, true).empty();
    };
    if (!missesGlyphs(font)) {
        return font;
    }
    // One font draws the whole text, so a fallback must have every character of it, not just those
    // the style's font lacks. If none does, the style's own font is kept.
    for (const char* system : kSystemFonts) {
        if (system != file && std::filesystem::exists(system)) {
            TTF_Font* fallback = openFont(system, pixelSize);
            if (fallback && !missesGlyphs(fallback)) {
                return fallback;
            }
        }
    }
    return font;
}

std::u32string FontRenderer::missingGlyphs(std::string_view utf8, const TextStyle& style) {
    std::string file = resolveFontFile(style.font);
    // Opens the style's font directly instead of through fontFor, which could return a fallback
    // and hide the missing characters.
    TTF_Font* font = ready_ && !file.empty()
                         ? openFont(file, std::max(1, int(std::lround(style.size))))
                         : nullptr;
    return font ? glyphsMissing(font, utf8, false) : std::u32string();
}

std::vector<std::string> FontRenderer::layoutLines(std::string_view utf8, const TextStyle& style) {
    return fitText(utf8, style).lines;
}

TextFit FontRenderer::fitText(std::string_view utf8, const TextStyle& style) {
    TTF_Font* chosen = nullptr;
    return fitText(utf8, style, chosen);
}

TextFit FontRenderer::fitText(std::string_view utf8, const TextStyle& style, TTF_Font*& chosen) {
    chosen = nullptr;
    std::string text = Utf8Text::repaired(utf8);
    // Break opportunities do not depend on the size, so they are found once. They belong to the
    // repaired text, which is therefore also what must be measured and wrapped.
    std::vector<LineBreaker::Opportunity> breaks = LineBreaker::opportunities(text);
    std::vector<int> sizes = candidateSizes(style);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        TextStyle sized = style;
        sized.size = float(sizes[i]);
        TTF_Font* font = fontFor(text, sized);
        if (!font) {
            return {};
        }
        chosen = font;
        TextWrapper::Options options;
        options.width = style.boxWidth;
        options.maxLines = linesInHeight(font, style.boxHeight);
        TextWrapper::Result wrapped = TextWrapper::wrap(text, breaks, measureWith(font), options);
        bool fits = !wrapped.tooWide && !wrapped.truncated;
        // Sizes run downwards, so the first that fits is the largest that does.
        if (fits) {
            return {sized.size, std::move(wrapped.lines), true};
        }
        if (i + 1 == sizes.size()) {
            // Nothing smaller is allowed: words too wide for the box are cut, lines too many for
            // it are left out.
            options.cutLongWords = true;
            wrapped = TextWrapper::wrap(text, breaks, measureWith(font), options);
            return {sized.size, std::move(wrapped.lines), false};
        }
    }
    return {};
}

bool FontRenderer::fitsBox(std::string_view utf8, const TextStyle& style) {
    TextStyle fullSize = style;
    // A minimum scale of 1 leaves candidateSizes with the style's size alone.
    fullSize.minimumScale = 1;
    return fitText(utf8, fullSize).fits;
}

Texture* FontRenderer::renderText(std::string_view utf8, const TextStyle& style, TextFit* used) {
    TTF_Font* font = nullptr;
    TextFit fit = fitText(utf8, style, font);
    if (used) {
        *used = fit;
    }
    // Size 0 marks a failed fit even if an earlier, larger size had already set the font, so both
    // are tested.
    if (fit.size <= 0 || !font) {
        return nullptr;
    }
    const std::vector<std::string>& lines = fit.lines;
    int lineSkip = std::max(1, TTF_FontLineSkip(font));
    int glyphHeight = std::max(1, TTF_FontHeight(font));
    int widest = 0;
    for (const std::string& line : lines) {
        widest = std::max(widest, textWidth(font, line));
    }
    // Lines are one skip apart and the last adds its glyph height: three lines with skip 30 and
    // height 28 take 88 pixels.
    int contentHeight = int(lines.size() - 1) * lineSkip + glyphHeight;
    int width = style.boxWidth > 0 ? int(std::ceil(style.boxWidth)) : std::max(1, widest);
    int height = style.boxHeight > 0 ? int(std::ceil(style.boxHeight)) : contentHeight;

    SDL_Surface* canvas =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) {
        log("FontRenderer: no room for %dx%d pixels of text", width, height);
        return nullptr;
    }
    // White everywhere with no coverage: a linear filter then never pulls in a dark fringe.
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    int spare = std::max(0, height - contentHeight); // none when the box is lower than a line
    int top = 0;
    if (style.verticalAlignment == VerticalTextAlignment::Center) {
        top = spare / 2;
    } else if (style.verticalAlignment == VerticalTextAlignment::Bottom) {
        top = spare;
    }
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // An empty line has nothing to rasterise but keeps its place, since the vertical offset
        // comes from its index.
        if (lines[i].empty()) {
            continue;
        }
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, lines[i].c_str(), white);
        if (!glyphs) {
            continue;
        }
        int left = 0;
        if (style.alignment == TextAlignment::Center) {
            // Negative for a line wider than the canvas: 100 against 120 gives -10, and
            // mergeGlyphs clips ten pixels on each side.
            left = (width - glyphs->w) / 2;
        } else if (style.alignment == TextAlignment::Right) {
            left = width - glyphs->w;
        }
        mergeGlyphs(canvas, glyphs, left, top + int(i) * lineSkip);
        SDL_FreeSurface(glyphs);
    }
    return Texture::createWithSurface(canvas);
}

} // namespace platform
