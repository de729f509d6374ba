/*
 * Checks that a text description plus its page pictures turns into a usable bitmap font, and that
 * a bad description gives a null pointer and exactly one log line. The fixture writes two blank
 * pictures into a temporary folder before each test. Descriptions then reach the loader either as
 * a file or as a string with the folder its pages are looked up in. Fonts and textures live in
 * shared caches, so the fixture empties those after each test to keep one test from seeing
 * another's.
 */
#include <gtest/gtest.h>

#include "PictureFiles.h"
#include "platform/core/AutoreleasePool.h"
#include "platform/core/Log.h"
#include "platform/render/BitmapFont.h"
#include "platform/render/TextureCache.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

// Besides plain values this holds cases a simple splitter would trip over: quoted names with a
// space, runs of several spaces, a line ending in CR LF and negative offsets. Character ids are
// decimal code points, so 48 is '0', 49 is '1' and 37329 is U+91D1, the 金 looked up below.
const char* const kGoodFont = "info face=\"Hud Digits\" size=32 bold=0 italic=0 padding=0,0,0,0\n"
                              "common lineHeight=36 base=29 scaleW=64 scaleH=32 pages=2 packed=0\n"
                              "page id=0 file=\"digits.png\"\n"
                              "page id=1 file=\"more digits.png\"\n"
                              "chars count=3\n"
                              "char id=48 x=0 y=0 width=20 height=30 xoffset=1 yoffset=3 "
                              "xadvance=22 page=0 chnl=15\n"
                              "char id=49   x=20  y=0 width=12 height=30 xoffset=-2 yoffset=3 "
                              "xadvance=14 page=0\r\n"
                              "char id=37329 x=0 y=0 width=30 height=30 xoffset=0 yoffset=0 "
                              "xadvance=32 page=1\n"
                              "kernings count=1\n"
                              "kerning first=48 second=49 amount=-3\n";

class BitmapFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(writeSolidPng(dir.file("digits.png"), 64, 32, Color4B{}));
        // Smaller than the 64 x 32 the description gives as its scale, so the page size checked
        // later can only come from the picture itself.
        ASSERT_TRUE(writeSolidPng(dir.file("more digits.png"), 32, 32, Color4B{}));
    }
    // Runs before the fixture's members are destroyed, so the caches let go of their entries while
    // the folder still exists.
    void TearDown() override {
        BitmapFont::purgeCachedFonts();
        TextureCache::shared().removeAllTextures();
        AutoreleasePool::shared().drain();
    }
    testing_support::TempDir dir;
};

TEST_F(BitmapFontTest, ReadsGlyphsPagesAndKerning) {
    dir.write("hud.fnt", kGoodFont);
    BitmapFont* font = BitmapFont::createWithFile(dir.file("hud.fnt"));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getFace(), "Hud Digits");
    EXPECT_EQ(font->getSize(), 32);
    EXPECT_EQ(font->getLineHeight(), 36);
    EXPECT_EQ(font->getBase(), 29);
    EXPECT_EQ(font->getGlyphCount(), 3u);
    ASSERT_EQ(font->getPageCount(), 2);
    EXPECT_EQ(font->getPage(1)->getPixelSize(), Size(32, 32));
    // Pages 0 and 1 exist, so 2 is the first index past the end and must answer null.
    EXPECT_EQ(font->getPage(2), nullptr);

    const BitmapGlyph* one = font->glyph(U'1');
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->rect, Rect(20, 0, 12, 30));
    EXPECT_EQ(one->xOffset, -2);
    EXPECT_EQ(one->yOffset, 3);
    EXPECT_EQ(one->xAdvance, 14);
    EXPECT_EQ(one->page, 0);
    ASSERT_NE(font->glyph(U'金'), nullptr);
    EXPECT_EQ(font->glyph(U'金')->page, 1);
    // A character without a glyph gives null, not a substitute glyph, so callers have to check.
    EXPECT_EQ(font->glyph(U'2'), nullptr);
    EXPECT_EQ(font->kerning(U'0', U'1'), -3);
    // Kerning belongs to an ordered pair: '0' then '1' has an amount of -3, while the reverse has
    // no entry and gives 0.
    EXPECT_EQ(font->kerning(U'1', U'0'), 0);

    // Kept by path: the second call shares the font.
    EXPECT_EQ(BitmapFont::createWithFile(dir.file("hud.fnt")), font);
}

struct Malformed {
    const char* name;
    std::string contents;
};

TEST_F(BitmapFontTest, MalformedDescriptionsLogOneLineAndAnswerNull) {
    // Sound building blocks. Most cases below join them with one damaged or missing piece, so the
    // rejection can be traced to that piece.
    const std::string common = "common lineHeight=36 base=29 pages=1\n";
    const std::string page = "page id=0 file=\"digits.png\"\n";
    const std::string glyph = "char id=48 x=0 y=0 width=20 height=30 xoffset=0 yoffset=0 "
                              "xadvance=22 page=0\n";
    // Some faults show only when lines are compared with each other or with the picture. The glyph
    // at x=60 with width 20 ends at 80, beyond the 64 pixel page, and pages=2 with a single page
    // line does not add up. The binary case passes its length of 6 because its last byte is zero,
    // where a plain C string would end.
    const Malformed cases[] = {
        {"empty", ""},
        {"no common line", page + glyph},
        {"no page line", "common lineHeight=36 base=29\n" + glyph},
        {"zero line height", "common lineHeight=0 base=29\n" + page},
        {"number with letters", common + page +
                                    "char id=48 x=0 y=0 width=2O height=30 xoffset=0 "
                                    "yoffset=0 xadvance=22\n"},
        {"missing field", common + page + "char id=48 x=0 y=0 width=20 height=30\n"},
        {"negative size", common + page +
                              "char id=48 x=0 y=0 width=-20 height=30 xoffset=0 yoffset=0 "
                              "xadvance=22\n"},
        {"unterminated quote", common + "page id=0 file=\"digits.png\n" + glyph},
        {"bare word", common + page + "char id=48 x\n"},
        {"char on a page that does not exist",
         common + page +
             "char id=48 x=0 y=0 width=2 height=3 xoffset=0 yoffset=0 xadvance=2 page=1\n"},
        {"page count mismatch", "common lineHeight=36 base=29 pages=2\n" + page + glyph},
        {"gap in page ids", "common lineHeight=36 base=29\npage id=1 file=\"digits.png\"\n"},
        {"page picture missing", common + "page id=0 file=\"gone.png\"\n" + glyph},
        {"glyph outside its page", common + page +
                                       "char id=48 x=60 y=0 width=20 height=30 xoffset=0 "
                                       "yoffset=0 xadvance=22\n"},
        {"binary description", std::string("BMF\x03\x01\x00", 6)},
    };
    for (const Malformed& bad : cases) {
        // Built anew in each round, so the count below covers this case alone.
        LogCapture capture;
        EXPECT_EQ(BitmapFont::createWithContents(bad.contents, dir.folder(), "bad.fnt"), nullptr)
            << bad.name;
        EXPECT_EQ(capture.lines().size(), 1u) << bad.name;
    }
}

TEST_F(BitmapFontTest, MissingFileLogsOneLine) {
    LogCapture capture;
    EXPECT_EQ(BitmapFont::createWithFile(dir.file("none.fnt")), nullptr);
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(BitmapFontTest, UndecodablePageIsReportedOnce) {
    // The file exists but cannot be decoded, so the failure arises in picture loading, one layer
    // below the font. The two layers together may still log only one line.
    dir.write("broken.png", "not a picture");
    LogCapture capture;
    EXPECT_EQ(BitmapFont::createWithContents("common lineHeight=36 base=29\n"
                                             "page id=0 file=\"broken.png\"\n",
                                             dir.folder(), "broken.fnt"),
              nullptr);
    EXPECT_EQ(capture.lines().size(), 1u);
}

} // namespace
