#include "platform/render/FontRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"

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

struct CodePoint {
    char32_t value;
    std::size_t offset; // byte offset of its first byte
    std::size_t length; // bytes
};

std::vector<CodePoint> decodeUtf8(std::string_view text) {
    std::vector<CodePoint> points;
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = byte < 0x80           ? 1
                             : (byte >> 5) == 0x6  ? 2
                             : (byte >> 4) == 0xE  ? 3
                             : (byte >> 3) == 0x1E ? 4
                                                   : 1;
        char32_t value = length == 1 ? byte : byte & (0x3F >> (length - 1));
        bool valid = byte < 0x80 || length > 1;
        if (i + length > text.size()) {
            length = 1;
            valid = false;
        }
        for (std::size_t k = 1; valid && k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                length = 1;
                break;
            }
            value = (value << 6) | (next & 0x3F);
        }
        points.push_back({valid ? value : U'\uFFFD', i, length});
        i += length;
    }
    return points;
}

// Characters of scripts written without spaces: a line may break before or after any of them.
bool isWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

int textWidth(TTF_Font* font, const std::string& text) {
    if (text.empty()) {
        return 0;
    }
    int w = 0;
    int h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return w;
}

std::string trimTrailingSpaces(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t')) {
        --end;
    }
    return std::string(text.substr(0, end));
}

// Greedy breaking of one paragraph (no '\n') into lines no wider than `boxWidth`.
void wrapParagraph(TTF_Font* font, std::string_view paragraph, float boxWidth,
                   std::vector<std::string>& lines) {
    std::vector<CodePoint> points = decodeUtf8(paragraph);
    std::size_t start = 0;
    auto bytes = [&](std::size_t from, std::size_t to) {
        std::size_t begin = points[from].offset;
        std::size_t end = to < points.size() ? points[to].offset : paragraph.size();
        return paragraph.substr(begin, end - begin);
    };
    if (points.empty()) {
        lines.emplace_back();
        return;
    }
    while (start < points.size()) {
        std::size_t lastBreak = start;
        std::size_t end = points.size();
        for (std::size_t i = start; i < points.size(); ++i) {
            if (i > start && (isSpace(points[i - 1].value) || isWide(points[i].value) ||
                              isWide(points[i - 1].value))) {
                lastBreak = i;
            }
            if (float(textWidth(font, trimTrailingSpaces(bytes(start, i + 1)))) > boxWidth) {
                end = i == start ? start + 1 : (lastBreak > start ? lastBreak : i);
                break;
            }
        }
        lines.push_back(trimTrailingSpaces(bytes(start, end)));
        start = end;
        while (start < points.size() && isSpace(points[start].value)) {
            ++start;
        }
    }
}

// Lays a line's white glyphs over the canvas, keeping the stronger coverage where lines touch.
void mergeGlyphs(SDL_Surface* canvas, SDL_Surface* line, int left, int top) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        return;
    }
    for (int y = 0; y < rgba->h; ++y) {
        int cy = top + y;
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
            out[3] = std::max(out[3], src[std::size_t(x) * 4 + 3]);
        }
    }
    SDL_FreeSurface(rgba);
}

std::vector<std::string> layoutWith(TTF_Font* font, std::string_view utf8, const TextStyle& style) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t newline = utf8.find('\n', start);
        std::string_view paragraph =
            utf8.substr(start, newline == utf8.npos ? utf8.npos : newline - start);
        if (!paragraph.empty() && paragraph.back() == '\r') {
            paragraph.remove_suffix(1);
        }
        if (style.boxWidth > 0) {
            wrapParagraph(font, paragraph, style.boxWidth, lines);
        } else {
            lines.emplace_back(paragraph);
        }
        if (newline == utf8.npos) {
            break;
        }
        start = newline + 1;
    }
    return lines;
}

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
    ready_ = TTF_Init() == 0;
    if (!ready_) {
        log("FontRenderer: cannot start the font engine: %s", TTF_GetError());
    }
}

FontRenderer::~FontRenderer() {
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
    auto missesGlyphs = [&utf8](TTF_Font* candidate) {
        for (const CodePoint& point : decodeUtf8(utf8)) {
            if (point.value >= 0x20 && !isSpace(point.value) &&
                !TTF_GlyphIsProvided32(candidate, Uint32(point.value))) {
                return true;
            }
        }
        return false;
    };
    if (!missesGlyphs(font)) {
        return font;
    }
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

std::vector<std::string> FontRenderer::layoutLines(std::string_view utf8, const TextStyle& style) {
    TTF_Font* font = fontFor(utf8, style);
    if (!font) {
        return {};
    }
    return layoutWith(font, utf8, style);
}

Texture* FontRenderer::renderText(std::string_view utf8, const TextStyle& style) {
    TTF_Font* font = fontFor(utf8, style);
    if (!font) {
        return nullptr;
    }
    std::vector<std::string> lines = layoutWith(font, utf8, style);
    int lineSkip = std::max(1, TTF_FontLineSkip(font));
    int glyphHeight = std::max(1, TTF_FontHeight(font));
    int widest = 0;
    for (const std::string& line : lines) {
        widest = std::max(widest, textWidth(font, line));
    }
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
    int top = 0;
    if (style.verticalAlignment == VerticalTextAlignment::Center) {
        top = (height - contentHeight) / 2;
    } else if (style.verticalAlignment == VerticalTextAlignment::Bottom) {
        top = height - contentHeight;
    }
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) {
            continue;
        }
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, lines[i].c_str(), white);
        if (!glyphs) {
            continue;
        }
        int left = 0;
        if (style.alignment == TextAlignment::Center) {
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
