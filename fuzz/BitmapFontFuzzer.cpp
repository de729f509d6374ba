// The bitmap-font reader, and the lookups a label makes on what it accepted.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/core/AutoreleasePool.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/core/RefPtr.h"
#include "platform/render/BitmapFont.h"

// Each accepted font is asked what a label would ask: its pages, then a glyph and a kerning pair
// for each character of a mixed digit, Chinese and Latin text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The static's initialiser runs on the first input only, so the resource root is set before
    // any font is read.
    static const bool ready = [] {
        platform::FileUtils::shared().setResourceRoot(fuzz_support::contentRoot());
        return true;
    }();
    (void)ready;
    std::string_view contents(reinterpret_cast<const char*>(data), size);
    platform::LogCapture capture;
    platform::RefPtr<platform::BitmapFont> font =
        platform::BitmapFont::createWithContents(contents, "data/font/", "fuzz.fnt");
    if (!font) {
        if (capture.lines().size() != 1) {
            fuzz_support::fail("a refused font must say so in one log line");
        }
    } else {
        for (int page = 0; page < font->getPageCount(); ++page) {
            // A std::string keeps an embedded NUL, but a C-style open stops at it: "a.png\0b"
            // would open "a.png".
            if (font->getPage(page)->getSourcePath().find('\0') != std::string::npos) {
                fuzz_support::fail("a page was opened through a name that holds a NUL byte");
            }
        }
        const std::u32string text = U"0123456789 提示 AVW";
        // The first pair asked is (0, '0'), a left character the text does not hold.
        char32_t previous = 0;
        for (char32_t c : text) {
            if (const platform::BitmapGlyph* glyph = font->glyph(c)) {
                // With 2 pages, 0 and 1 pass, while -1 and 2 stop the run before getPage is asked.
                if (glyph->page < 0 || glyph->page >= font->getPageCount()) {
                    fuzz_support::fail("a glyph names a page the font does not have");
                }
                font->getPage(glyph->page);
            }
            font->kerning(previous, c);
            previous = c;
        }
    }
    platform::AutoreleasePool::shared().drain();
    return 0;
}
