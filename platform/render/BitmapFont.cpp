/*
 * Reads text bitmap font descriptions and keeps the fonts that came from files. Text goes through
 * splitLine into a tag with key=value pairs, which BitmapFontParser checks and writes straight
 * into the font's private fields. Checks that need the whole description, such as whether a
 * character's page exists, wait until the last line has been read, and only then are the page
 * pictures loaded. A fault at any stage discards the font, so callers get either a complete font
 * or null. Fonts loaded by file name are shared through one map keyed by full path.
 */
#include "platform/render/BitmapFont.h"

#include <charconv>
#include <optional>

#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/render/TextureCache.h"

namespace platform {

namespace {

// Being a function-local static, the map is built on first use. Its RefPtrs keep the fonts alive
// between callers until purgeCachedFonts empties it.
std::unordered_map<std::string, RefPtr<BitmapFont>>& cachedFonts() {
    static std::unordered_map<std::string, RefPtr<BitmapFont>> fonts;
    return fonts;
}

// One line of a description: its tag and its key=value pairs (values may be quoted).
struct Line {
    std::string tag;
    // A key given twice on one line keeps its last value.
    std::map<std::string, std::string> values;
    // Cleared when a key has no '=' directly after it or a quote is not closed. Pairs read before
    // the fault stay in values, so this must be checked before they are used.
    bool wellFormed = true;
};

// Example: `info face="My Font" size=-12` gives the tag "info", face as `My Font` without its
// quotes, and size as "-12". A blank line gives an empty tag and counts as well formed.
Line splitLine(std::string_view text) {
    Line line;
    std::size_t i = 0;
    auto skipSpaces = [&] {
        // '\r' counts as a space, so files with CRLF line ends leave nothing behind on the last
        // value.
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) {
            ++i;
        }
    };
    skipSpaces();
    std::size_t tagStart = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
        ++i;
    }
    line.tag = std::string(text.substr(tagStart, i - tagStart));
    while (true) {
        skipSpaces();
        if (i >= text.size()) {
            break;
        }
        std::size_t keyStart = i;
        while (i < text.size() && text[i] != '=' && text[i] != ' ' && text[i] != '\t') {
            ++i;
        }
        // No spaces are allowed around '=': in `x = 3` the key ends at the space, and the line is
        // marked malformed.
        if (i >= text.size() || text[i] != '=') {
            line.wellFormed = false;
            break;
        }
        std::string key(text.substr(keyStart, i - keyStart));
        ++i;
        std::string value;
        if (i < text.size() && text[i] == '"') {
            // The next quote closes the value; there are no escapes. Only quoted values can hold
            // spaces.
            std::size_t close = text.find('"', i + 1);
            if (close == text.npos) {
                line.wellFormed = false;
                break;
            }
            value = std::string(text.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            std::size_t valueStart = i;
            while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
                ++i;
            }
            value = std::string(text.substr(valueStart, i - valueStart));
        }
        line.values[key] = value;
    }
    return line;
}

// Gives nothing both for a missing key and for text that is not entirely a whole number. "-3" is
// read as -3, while "12px", "1.5" and an empty value are refused, because the number must end
// exactly where the text does.
std::optional<long> integer(const Line& line, const char* key) {
    auto found = line.values.find(key);
    if (found == line.values.end()) {
        return std::nullopt;
    }
    long value = 0;
    const std::string& text = found->second;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

// Fills one font in one pass. The font is written to as lines arrive, so after a failed parse it
// is half filled and has to be thrown away, as createWithContents does.
class BitmapFontParser {
public:
    // Both arguments are kept as references and must outlive the parser.
    BitmapFontParser(BitmapFont& font, const std::string& sourceName)
        : font_(font), sourceName_(sourceName) {}

    // False after reporting the first fault.
    bool parse(std::string_view contents, const std::string& folder) {
        if (contents.substr(0, 3) == "BMF") {
            return fail(0, "binary font descriptions are not read; export it as text");
        }
        std::size_t start = 0;
        int lineNumber = 0;
        // The comparison includes equality so that text ending in a newline yields one last empty
        // line, which parseLine accepts. Empty contents also pass through here once and then fail
        // in finish for want of a common line.
        while (start <= contents.size()) {
            std::size_t end = contents.find('\n', start);
            std::string_view text =
                contents.substr(start, end == contents.npos ? contents.npos : end - start);
            ++lineNumber;
            if (!parseLine(splitLine(text), lineNumber)) {
                return false;
            }
            if (end == contents.npos) {
                break;
            }
            start = end + 1;
        }
        return finish(folder);
    }

private:
    bool fail(int lineNumber, const std::string& reason) {
        if (lineNumber > 0) {
            log("BitmapFont: %s line %d: %s", sourceName_.c_str(), lineNumber, reason.c_str());
        } else {
            log("BitmapFont: %s: %s", sourceName_.c_str(), reason.c_str());
        }
        return false;
    }

    bool parseLine(const Line& line, int n) {
        if (line.tag.empty()) {
            return true;
        }
        // This comes before the tag is looked at, so a malformed line is refused even when its tag
        // is one that would be ignored.
        if (!line.wellFormed) {
            return fail(n, "expected key=value pairs after \"" + line.tag + "\"");
        }
        if (line.tag == "info") {
            auto face = line.values.find("face");
            font_.face_ = face == line.values.end() ? "" : face->second;
            // The info line is optional, and a missing or unreadable size becomes 0 rather than a
            // fault.
            font_.size_ = float(integer(line, "size").value_or(0));
        } else if (line.tag == "common") {
            auto lineHeight = integer(line, "lineHeight");
            auto base = integer(line, "base");
            if (!lineHeight || *lineHeight <= 0 || !base) {
                return fail(n, "common needs a positive lineHeight and a base");
            }
            font_.lineHeight_ = float(*lineHeight);
            font_.base_ = float(*base);
            // Stays empty when the count is missing or unreadable; finish then skips the
            // comparison with the pages found.
            declaredPages_ = integer(line, "pages");
            sawCommon_ = true;
        } else if (line.tag == "page") {
            auto id = integer(line, "id");
            auto file = line.values.find("file");
            if (!id || *id < 0 || *id > 255 || file == line.values.end() || file->second.empty()) {
                return fail(n, "page needs an id from 0 to 255 and a file");
            }
            // Pages may come in any order. Ids skipped so far are left as empty names, which
            // finish reports: a lone page with id 2 makes three slots and fails with "page 0 is
            // missing". The limit of 255 bounds this growth.
            if (pageFiles_.size() <= std::size_t(*id)) {
                pageFiles_.resize(std::size_t(*id) + 1);
            }
            pageFiles_[std::size_t(*id)] = file->second;
        } else if (line.tag == "char") {
            return parseChar(line, n);
        } else if (line.tag == "kerning") {
            auto first = integer(line, "first");
            auto second = integer(line, "second");
            auto amount = integer(line, "amount");
            if (!first || !second || !amount) {
                return fail(n, "kerning needs first, second and amount");
            }
            // The pair is ordered, so "AV" and "VA" have separate amounts. A repeated pair keeps
            // the last one.
            font_.kernings_[{char32_t(*first), char32_t(*second)}] = float(*amount);
        }
        // "chars", "kernings" and unknown tags carry nothing we use.
        return true;
    }

    bool parseChar(const Line& line, int n) {
        static const char* const kRequired[] = {"id",     "x",       "y",       "width",
                                                "height", "xoffset", "yoffset", "xadvance"};
        // Filled in the order of kRequired, so v[0] is the id, v[1] to v[4] the rectangle, and
        // v[5] to v[7] the offsets and advance. Changing that list means changing the indices
        // below.
        long v[8];
        for (int k = 0; k < 8; ++k) {
            auto value = integer(line, kRequired[k]);
            if (!value) {
                return fail(n, std::string("char needs a whole number for ") + kRequired[k]);
            }
            v[k] = *value;
        }
        // Offsets and the advance are not tested here, since they may be negative. A zero width or
        // height is accepted too.
        if (v[0] < 0 || v[0] > 0x10FFFF || v[1] < 0 || v[2] < 0 || v[3] < 0 || v[4] < 0) {
            return fail(n, "char has a negative place or size, or no valid id");
        }
        BitmapGlyph glyph;
        glyph.id = char32_t(v[0]);
        glyph.rect = Rect(float(v[1]), float(v[2]), float(v[3]), float(v[4]));
        glyph.xOffset = float(v[5]);
        glyph.yOffset = float(v[6]);
        glyph.xAdvance = float(v[7]);
        // A character without a page is put on page 0. Whether the page exists is checked in
        // finish, as its line may come later than this one.
        glyph.page = int(integer(line, "page").value_or(0));
        font_.glyphs_[glyph.id] = glyph;
        return true;
    }

    // The order matters: the checks on the text come first and need no picture, and the check of
    // each glyph's page number must pass before that number is used to index pages_ further down.
    bool finish(const std::string& folder) {
        if (!sawCommon_) {
            return fail(0, "no common line");
        }
        if (pageFiles_.empty()) {
            return fail(0, "no page line");
        }
        for (std::size_t id = 0; id < pageFiles_.size(); ++id) {
            if (pageFiles_[id].empty()) {
                return fail(0, "page " + std::to_string(id) + " is missing");
            }
        }
        if (declaredPages_ && *declaredPages_ != long(pageFiles_.size())) {
            return fail(0, "common says " + std::to_string(*declaredPages_) + " pages, found " +
                               std::to_string(pageFiles_.size()));
        }
        for (const auto& [id, glyph] : font_.glyphs_) {
            if (glyph.page < 0 || std::size_t(glyph.page) >= pageFiles_.size()) {
                return fail(0, "char " + std::to_string(std::uint32_t(id)) + " is on page " +
                                   std::to_string(glyph.page) + ", which does not exist");
            }
        }
        // Pictures are added in id order, so a page's index in pages_ equals its id.
        for (const std::string& file : pageFiles_) {
            std::string name = folder + file;
            if (!FileUtils::shared().isFileExist(name)) {
                return fail(0, "page picture " + name + " not found");
            }
            Texture* page = TextureCache::shared().addImage(name);
            if (!page) {
                return false; // the cache said why
            }
            font_.pages_.emplace_back(page);
        }
        for (const auto& [id, glyph] : font_.glyphs_) {
            // The description counts the standard page's pixels, whichever set the page is of.
            Texture* page = font_.pages_[std::size_t(glyph.page)].get();
            // Glyph rectangles stay in standard pixels; only the comparison is scaled. With a
            // picture scale of 2, a glyph whose right edge is at 256 needs a picture at least 512
            // pixels wide. Touching the edge exactly is allowed.
            const float scale = page->getPictureScale();
            if (glyph.rect.getMaxX() * scale > float(page->getPixelsWide()) ||
                glyph.rect.getMaxY() * scale > float(page->getPixelsHigh())) {
                return fail(0, "char " + std::to_string(std::uint32_t(id)) +
                                   " reaches outside its page picture");
            }
        }
        return true;
    }

    BitmapFont& font_;
    const std::string& sourceName_;
    bool sawCommon_ = false;
    std::optional<long> declaredPages_;
    std::vector<std::string> pageFiles_;
};

BitmapFont* BitmapFont::createWithContents(std::string_view contents, const std::string& folder,
                                           const std::string& sourceName) {
    auto* font = new BitmapFont();
    BitmapFontParser parser(*font, sourceName);
    if (!parser.parse(contents, folder)) {
        // Nothing else holds the font yet, so it is deleted directly instead of being released.
        delete font;
        return nullptr;
    }
    font->autorelease();
    return font;
}

BitmapFont* BitmapFont::createWithFile(std::string_view name) {
    FileUtils& files = FileUtils::shared();
    // The full path is the cache key, so different names that resolve to the same file share one
    // font.
    std::string fullPath = files.fullPathForFilename(name);
    auto& cache = cachedFonts();
    auto found = cache.find(fullPath);
    if (found != cache.end()) {
        return found->second.get();
    }
    std::optional<std::string> contents = files.readFile(fullPath);
    if (!contents) {
        log("BitmapFont: cannot read %s", fullPath.c_str());
        return nullptr;
    }
    // The folder is cut from the name as asked for, not from the full path, so page names are
    // looked up through FileUtils like any other resource. "fonts/a.fnt" gives "fonts/", and
    // "a.fnt" gives an empty folder.
    std::string folder;
    std::size_t slash = name.rfind('/');
    if (slash != name.npos) {
        folder = std::string(name.substr(0, slash + 1));
    }
    BitmapFont* font = createWithContents(*contents, folder, std::string(name));
    if (font) {
        // The map's reference keeps the autoreleased font alive. Failures are not stored, so a
        // later call tries the file again and logs again.
        cache[fullPath] = font;
    }
    return font;
}

// Fonts that are still referenced elsewhere live on, but a later createWithFile reads the file
// anew and returns a different object.
void BitmapFont::purgeCachedFonts() {
    cachedFonts().clear();
}

// The pointer leads into the font's own table, which only the parser fills, so it stays valid as
// long as the font does.
const BitmapGlyph* BitmapFont::glyph(char32_t id) const {
    auto found = glyphs_.find(id);
    return found == glyphs_.end() ? nullptr : &found->second;
}

float BitmapFont::kerning(char32_t first, char32_t second) const {
    auto found = kernings_.find({first, second});
    return found == kernings_.end() ? 0 : found->second;
}

Texture* BitmapFont::getPage(int index) const {
    if (index < 0 || index >= int(pages_.size())) {
        return nullptr;
    }
    return pages_[std::size_t(index)].get();
}

} // namespace platform
