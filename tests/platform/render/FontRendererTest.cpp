/*
 * Checks how text becomes lines and then a texture, using whatever real font the machine resolves.
 * Because glyph sizes differ between fonts, tests first measure a sample string and build the box
 * from that width, or accept a range instead of an exact number. Drawn results are judged by
 * scanning the texture for pixels that are not fully transparent. Textures come back as raw
 * pointers which no test releases, and the fixture drains the autorelease pool after each test.
 */
#include <gtest/gtest.h>

#include "platform/core/AutoreleasePool.h"
#include "platform/core/Log.h"
#include "platform/render/FontRenderer.h"
#include "platform/render/Texture.h"

using namespace platform;

namespace {

class FontRendererTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::shared().drain(); }

    // A box width of 0 means no wrapping, which is what the measuring helper below relies on.
    static TextStyle style(float boxWidth = 0, TextAlignment alignment = TextAlignment::Left) {
        TextStyle s;
        s.font = "Arial";
        s.size = 24;
        s.boxWidth = boxWidth;
        s.alignment = alignment;
        return s;
    }
    // Width in pixels of the text laid out without a box. A failed rendering gives -1, which a
    // check for a positive width catches.
    static int width(const char* text) {
        Texture* texture = FontRenderer::shared().renderText(text, style());
        return texture ? texture->getPixelsWide() : -1;
    }
};

struct Coverage {
    int pixels = 0;
    // Both bounds start outside any real range, so the first inked pixel sets them together. With
    // no ink they keep these values, so check the pixel count before using them.
    int minX = 1 << 30, maxX = -1;
    bool allWhite = true;
};

Coverage coverage(const Texture& texture) {
    Coverage c;
    for (int y = 0; y < texture.getPixelsHigh(); ++y) {
        for (int x = 0; x < texture.getPixelsWide(); ++x) {
            Color4B p = texture.pixelAt(x, y);
            // Faint edge pixels count too. They must also be pure white, which means that
            // smoothing may show only in the alpha and that a tint can later be multiplied in.
            if (p.a > 0) {
                ++c.pixels;
                c.minX = std::min(c.minX, x);
                c.maxX = std::max(c.maxX, x);
                c.allWhite = c.allWhite && p.r == 255 && p.g == 255 && p.b == 255;
            }
        }
    }
    return c;
}

TEST_F(FontRendererTest, ChineseTextRendersWhiteGlyphs) {
    Texture* texture = FontRenderer::shared().renderText("关卡 开始", style());
    ASSERT_NE(texture, nullptr);
    Coverage c = coverage(*texture);
    EXPECT_GT(c.pixels, 100);
    EXPECT_TRUE(c.allWhite);
    EXPECT_GE(texture->getPixelsHigh(), 24);
}

TEST_F(FontRendererTest, ChineseWrapsBetweenCharacters) {
    int one = width("一");
    ASSERT_GT(one, 0);
    // Three and a half characters leave room for three and half a character of slack against
    // rounding, so ten characters fall into 3 + 3 + 3 + 1.
    auto lines =
        FontRenderer::shared().layoutLines("一二三四五六七八九十", style(float(one) * 3.5f));
    EXPECT_EQ(lines, (std::vector<std::string>{"一二三", "四五六", "七八九", "十"}));
}

TEST_F(FontRendererTest, LatinWrapsBetweenWordsAndCutsWordsTooLongForTheBox) {
    // The box is exactly as wide as the first two words, so they must still fit while the third
    // goes down. The space at the break belongs to neither line.
    int twoWords = width("alpha beta");
    auto lines = FontRenderer::shared().layoutLines("alpha beta gamma", style(float(twoWords)));
    EXPECT_EQ(lines, (std::vector<std::string>{"alpha beta", "gamma"}));

    int three = width("abc");
    auto cut = FontRenderer::shared().layoutLines("abcdefgh", style(float(three)));
    // Only a lower bound, since letters differ in width and the exact cuts depend on the font.
    // Joining the pieces afterwards proves that no letter was lost, repeated or given a hyphen.
    ASSERT_GE(cut.size(), 3u);
    std::string joined;
    for (const std::string& line : cut) {
        EXPECT_LE(width(line.c_str()), three) << line;
        joined += line;
    }
    EXPECT_EQ(joined, "abcdefgh");
}

TEST_F(FontRendererTest, MixedTextBreaksAroundChineseAndAtNewlines) {
    int box = width("ok 你好");
    auto lines = FontRenderer::shared().layoutLines("ok 你好世界\nend", style(float(box)));
    // 世界 moves down because the box is full, whereas "end" starts a new line because of the line
    // feed, whatever room is left.
    EXPECT_EQ(lines, (std::vector<std::string>{"ok 你好", "世界", "end"}));
}

TEST_F(FontRendererTest, AlignmentPlacesLinesInTheBox) {
    const float box = 300;
    for (TextAlignment alignment :
         {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right}) {
        Texture* texture = FontRenderer::shared().renderText("Wave", style(box, alignment));
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getPixelsWide(), 300);
        Coverage c = coverage(*texture);
        ASSERT_GT(c.pixels, 0);
        // Centre of the ink, not of the texture. The margins below allow for the blank space a
        // font leaves beside its glyphs.
        float middle = float(c.minX + c.maxX) / 2;
        switch (alignment) {
        case TextAlignment::Left:
            EXPECT_LT(c.minX, 10);
            break;
        case TextAlignment::Center:
            EXPECT_NEAR(middle, box / 2, 6);
            break;
        case TextAlignment::Right:
            EXPECT_GT(c.maxX, 290);
            break;
        }
    }
}

TEST_F(FontRendererTest, BoxHeightAndLineCountSetTheTextureHeight) {
    Texture* one = FontRenderer::shared().renderText("a", style());
    Texture* three = FontRenderer::shared().renderText("a\nb\nc", style());
    ASSERT_TRUE(one && three);
    // More than double, not exactly triple, because the space between lines need not equal the
    // height of a single one.
    EXPECT_GT(three->getPixelsHigh(), 2 * one->getPixelsHigh());
    TextStyle boxed = style(200);
    boxed.boxHeight = 120;
    boxed.verticalAlignment = VerticalTextAlignment::Bottom;
    Texture* bottom = FontRenderer::shared().renderText("a", boxed);
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(bottom->getPixelsHigh(), 120);
    // With the text at the bottom of a 120 pixel box, a 24 point line stays far from the top, so
    // this pixel must be clear.
    EXPECT_EQ(bottom->pixelAt(5, 5).a, 0);
}

TEST_F(FontRendererTest, EmptyTextIsATransparentLine) {
    Texture* texture = FontRenderer::shared().renderText("", style());
    ASSERT_NE(texture, nullptr);
    EXPECT_GT(texture->getPixelsHigh(), 0);
    EXPECT_EQ(coverage(*texture).pixels, 0);
}

TEST_F(FontRendererTest, MissingFontFileFallsBackToAFontThatExists) {
    TextStyle s = style();
    s.font = "data/font/not-shipped.ttf";
    // Resolving answers with some existing font instead of an empty path, so the text below still
    // leaves ink.
    EXPECT_FALSE(FontRenderer::shared().resolveFontFile(s.font).empty());
    Texture* texture = FontRenderer::shared().renderText("Hi", s);
    ASSERT_NE(texture, nullptr);
    EXPECT_GT(coverage(*texture).pixels, 0);
}

} // namespace
