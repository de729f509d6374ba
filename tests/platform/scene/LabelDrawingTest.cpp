/*
 * Renders text nodes into a software frame and checks size, colour and placement by reading pixels
 * back. Labels drawn from a system font are covered first, through the textures they render and
 * the box they are fitted to. Labels drawn from a glyph page follow, using a two-glyph font that
 * the derived fixture writes into a temporary folder before the test body runs. The usual path is
 * to create a label, place it at a round design point, draw it on the stage and probe points whose
 * colour follows from the layout numbers. The sharp picture setting, the resource root and the
 * font and texture caches are shared by the process, so what a test changes there is put back for
 * the next one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "DrawingTestSupport.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/render/BitmapFont.h"
#include "platform/render/PictureSet.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/scene/LabelTTF.h"
#include "support/TempDir.h"

namespace {

using namespace platform;
using namespace drawing_test;

// Columns of the texture that hold some ink.
std::pair<int, int> inkedColumns(Texture* texture) {
    // The range starts inverted, so a texture without ink yields {width, -1}, with first greater
    // than last.
    int first = texture->getPixelsWide(), last = -1;
    for (int y = 0; y < texture->getPixelsHigh(); ++y) {
        for (int x = 0; x < texture->getPixelsWide(); ++x) {
            // More than half covered counts as ink, which keeps faint smoothed edges from widening
            // the range.
            if (texture->pixelAt(x, y).a > 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    // Both columns are inclusive: ink in columns 3 to 7 gives {3, 7}.
    return {first, last};
}

// Gives every label test a fresh stage and folder; GoogleTest builds a new fixture object per test
// and destroys its members after TearDown has run.
class LabelDrawingTest : public ::testing::Test {
protected:
    // The cached fonts go first and the pool is drained after them, while the stage and its
    // renderer still exist, because members are destroyed later than this call.
    void TearDown() override {
        BitmapFont::purgeCachedFonts();
        AutoreleasePool::shared().drain();
    }
    // Constructing the stage also sets the content scale factor to 1, so label textures in these
    // tests start from one pixel per point.
    Stage stage;
    testing_support::TempDir folder;
};

TEST_F(LabelDrawingTest, ChineseTextIsDrawnInTheLabelsColour) {
    LabelTTF* label = LabelTTF::create("关卡", "", 30);
    ASSERT_NE(label->getTexture(), nullptr);
    Size size = label->getContentSize();
    EXPECT_GT(size.width, 40);
    EXPECT_GT(size.height, 20);

    label->setColor(Color3B{253, 194, 141});
    label->setPosition(Point(480, 320));
    stage.draw(label);
    int inked = 0;
    // The scanned box is the content size centred on the label's position, so ink drawn elsewhere
    // would not be counted.
    for (int x = int(480 - size.width / 2); x < int(480 + size.width / 2); ++x) {
        for (int y = int(320 - size.height / 2); y < int(320 + size.height / 2); ++y) {
            Color4B pixel = stage.at(Point(float(x), float(y)));
            // Over black, a partly covered pixel is the label's colour scaled down. Red above 200
            // keeps those at least about 79% covered (200 / 253); at that limit the colour is near
            // (201, 154, 112), at most 52 away in a channel, hence the tolerance of 60.
            if (pixel.r > 200) {
                ++inked;
                EXPECT_TRUE(near(pixel, Color4B{253, 194, 141, 255}, 60)) << describe(pixel);
            }
        }
    }
    // Without this count a blank frame would pass, since the loop would have compared nothing.
    EXPECT_GT(inked, 50);
}

// With the sharp picture set, text is rendered at twice the pixels on the same points, and its
// ink lands where the standard rendering's does.
TEST_F(LabelDrawingTest, WithTheSharpSetTextHasTwiceThePixelsOnTheSamePoints) {
    LabelTTF* standard = LabelTTF::create("关卡 12", "", 30);
    // The setting is shared by the process, so it surrounds the creation alone and is off again
    // before an ASSERT can leave the test early.
    PictureSet::setSharp(true);
    LabelTTF* sharp = LabelTTF::create("关卡 12", "", 30);
    PictureSet::setSharp(false);
    ASSERT_NE(standard->getTexture(), nullptr);
    ASSERT_NE(sharp->getTexture(), nullptr);
    const Size points = standard->getContentSize();
    EXPECT_NEAR(sharp->getContentSize().width, points.width, 1);
    EXPECT_NEAR(sharp->getContentSize().height, points.height, 1);
    // The doubled width may differ by two pixels, the same slack as the one point allowed above.
    EXPECT_NEAR(sharp->getTexture()->getPixelsWide(), 2 * standard->getTexture()->getPixelsWide(),
                2);
    EXPECT_NEAR(sharp->getFittedFontSize(), standard->getFittedFontSize(), 0.01);

    std::pair<int, int> ink[2];
    LabelTTF* labels[2] = {standard, sharp};
    for (int i = 0; i < 2; ++i) {
        labels[i]->setPosition(Point(480, 320));
        stage.draw(labels[i]);
        // Starts inverted like inkedColumns, so a label that left no ink keeps first greater than
        // last.
        ink[i] = {960, -1};
        for (int x = 380; x < 580; ++x) {
            // Two rows are sampled because a single row can miss the outermost stroke of a
            // character.
            if (stage.at(Point(float(x), 320)).r > 128 || stage.at(Point(float(x), 325)).r > 128) {
                ink[i].first = std::min(ink[i].first, x);
                ink[i].second = std::max(ink[i].second, x);
            }
        }
    }
    // Two blank drawings would both hold {960, -1} and agree with each other, so ink has to be
    // proved before the ranges are compared.
    ASSERT_LT(ink[0].first, ink[0].second);
    EXPECT_NEAR(ink[1].first, ink[0].first, 2);
    EXPECT_NEAR(ink[1].second, ink[0].second, 2);
}

TEST_F(LabelDrawingTest, TextIsRenderedAgainOnlyWhenItChanges) {
    LabelTTF* label = LabelTTF::create("0", "Arial", 18);
    unsigned renders = label->getRenderCount();
    // Setting an equal string must leave the render count alone; the different string below raises
    // it by exactly one.
    label->setString("0");
    EXPECT_EQ(label->getRenderCount(), renders);
    float narrow = label->getContentSize().width;
    label->setString("1000");
    EXPECT_EQ(label->getRenderCount(), renders + 1);
    EXPECT_GT(label->getContentSize().width, narrow);
}

TEST_F(LabelDrawingTest, TextWrapsAndAlignsInItsBox) {
    const std::string text = "伤害：很高的伤害值，范围：很大的范围";
    LabelTTF* oneLine = LabelTTF::create(text, "", 20);
    // A box height of 0 leaves the height open: the text wraps at 120 and the label grows
    // downwards in lines, here to three or more.
    LabelTTF* boxed = LabelTTF::create(text, "", 20, Size(120, 0), TextAlignment::Left);
    EXPECT_EQ(boxed->getContentSize().width, 120);
    EXPECT_GE(boxed->getContentSize().height, 3 * oneLine->getContentSize().height);

    LabelTTF* left = LabelTTF::create("短", "", 20, Size(200, 100), TextAlignment::Left);
    LabelTTF* right = LabelTTF::create("短", "", 20, Size(200, 100), TextAlignment::Right);
    EXPECT_EQ(left->getContentSize(), Size(200, 100));
    // The box is 200 points and the scale factor 1, so texture columns run from 0 to 199. One
    // character of size 20 should keep to the first 40 columns when left aligned and lie beyond
    // column 160 when right aligned.
    auto [leftFirst, leftLast] = inkedColumns(left->getTexture());
    auto [rightFirst, rightLast] = inkedColumns(right->getTexture());
    EXPECT_LT(leftFirst, 10);
    EXPECT_LT(leftLast, 40);
    EXPECT_GT(rightFirst, 160);
    EXPECT_GT(rightLast, 190);
}

// A label with a box of both width and height keeps its size for a text that fits and shrinks
// one that does not, never below kMinimumFitScale; a label with a width only never shrinks.
TEST_F(LabelDrawingTest, TextShrinksToFitABoxOfWidthAndHeight) {
    const std::string longer = "呼叫轰炸机，消灭本波全部敌人。";
    LabelTTF* fits =
        LabelTTF::create("立即恢复5点生命。", "", 30, Size(200, 100), TextAlignment::Left);
    EXPECT_FLOAT_EQ(fits->getFittedFontSize(), 30);
    EXPECT_TRUE(fits->isTextFitted());

    LabelTTF* shrunk = LabelTTF::create(longer, "", 30, Size(200, 100), TextAlignment::Left);
    EXPECT_LT(shrunk->getFittedFontSize(), 30);
    // The lower limit for a size of 30 is 30 * kMinimumFitScale; a fitted text may end anywhere
    // from there up to 30.
    EXPECT_GE(shrunk->getFittedFontSize(), 30 * LabelTTF::kMinimumFitScale);
    EXPECT_TRUE(shrunk->isTextFitted());
    EXPECT_EQ(shrunk->getContentSize(), Size(200, 100));
    // The earlier shrinking must not carry over: fitting starts from the requested 30 again, not
    // from the reduced size.
    shrunk->setString("短");
    EXPECT_FLOAT_EQ(shrunk->getFittedFontSize(), 30) << "a new text is fitted afresh";

    // Three copies do not fit even at the smallest size, so shrinking stops at the limit and
    // isTextFitted reports the failure.
    LabelTTF* tooLong =
        LabelTTF::create(longer + longer + longer, "", 30, Size(200, 100), TextAlignment::Left);
    EXPECT_FLOAT_EQ(tooLong->getFittedFontSize(), 30 * LabelTTF::kMinimumFitScale);
    EXPECT_FALSE(tooLong->isTextFitted());

    LabelTTF* widthOnly = LabelTTF::create(longer, "", 30, Size(200, 0), TextAlignment::Left);
    EXPECT_FLOAT_EQ(widthOnly->getFittedFontSize(), 30);
}

// A font of two glyphs: 'A' white and 'B' green, 8 x 10 pixels each.
class LabelBMFontTest : public LabelDrawingTest {
protected:
    // The page is 16 pixels wide, with columns 0..7 white for character 65 and 8..15 green for 66,
    // so the colour at a probe tells which glyph was drawn there. An advance of 10 for a width of
    // 8 leaves a gap of 2, which the kerning of -2 closes between A and B.
    void SetUp() override {
        ASSERT_TRUE(writePng(folder.file("page.png"), 16, 10,
                             [](int x, int) { return x < 8 ? kWhite : kGreen; }));
        folder.write("digits.fnt",
                     "info face=\"Test\" size=10\n"
                     "common lineHeight=12 base=10 scaleW=16 scaleH=10 pages=1\n"
                     "page id=0 file=\"page.png\"\n"
                     "chars count=2\n"
                     "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=1 xadvance=10 page=0\n"
                     "char id=66 x=8 y=0 width=8 height=10 xoffset=0 yoffset=1 xadvance=10 page=0\n"
                     "kernings count=1\n"
                     "kerning first=65 second=66 amount=-2\n");
    }
    // The anchor at (0, 0) makes (100, 100) the lower-left corner of the text, so a probe is 100
    // plus an offset from the font description.
    LabelBMFont* label(const std::string& text, TextAlignment alignment = TextAlignment::Left) {
        LabelBMFont* made = LabelBMFont::create(text, folder.file("digits.fnt"), alignment);
        made->setAnchorPoint(Point(0, 0));
        made->setPosition(Point(100, 100));
        return made;
    }
};

TEST_F(LabelBMFontTest, LaysGlyphsOutWithKerningAndSkipsMissingOnes) {
    // Neither '?' nor the last character is in the font. They add no quad and no width, and A and
    // B are still kerned as neighbours although '?' stands between them.
    LabelBMFont* text = label("A?B金");
    EXPECT_EQ(text->getGlyphQuadCount(), 2u);
    EXPECT_EQ(text->getContentSize(), Size(18, 12)); // 10 - 2 + 10
    stage.draw(text);
    // Line top at 112; glyphs 1 below it, 10 high: rows 101..111.
    EXPECT_TRUE(near(stage.at({104, 106}), kWhite)) << describe(stage.at({104, 106}));
    // B starts at 100 + 10 - 2 = 108 and ends at 116, so 112 is inside it, while 117 is within the
    // 18 points of content size but past the ink.
    EXPECT_TRUE(near(stage.at({112, 106}), kGreen)) << describe(stage.at({112, 106}));
    EXPECT_TRUE(near(stage.at({117, 106}), kBlack)) << describe(stage.at({117, 106}));

    text->setString("");
    EXPECT_EQ(text->getGlyphQuadCount(), 0u);
}

// A sharp copy of the page (twice the pixels) draws the same glyphs in the same places: the
// description counts the standard page's pixels.
TEST_F(LabelBMFontTest, ASharpPageDrawsTheSameGlyphs) {
    // The root is shared by the process, so the old one is kept to be put back after drawing.
    const std::string savedRoot = FileUtils::shared().getResourceRoot();
    FileUtils::shared().setResourceRoot(folder.folder());
    std::filesystem::create_directories(folder.path() / "data/font");
    std::filesystem::create_directories(folder.path() / "data/hd/font");
    std::filesystem::copy_file(folder.file("digits.fnt"), folder.file("data/font/digits.fnt"));
    std::filesystem::copy_file(folder.file("page.png"), folder.file("data/font/page.png"));
    // The sharp page has the same layout at twice the size: 32 x 20 with the colours meeting at
    // column 16.
    ASSERT_TRUE(writePng(folder.file("data/hd/font/page.png"), 32, 20,
                         [](int x, int) { return x < 16 ? kWhite : kGreen; }));
    PictureSet::setSharp(true);
    LabelBMFont* text = LabelBMFont::create("AB", "data/font/digits.fnt", TextAlignment::Left);
    PictureSet::setSharp(false);
    ASSERT_EQ(text->getGlyphQuadCount(), 2u);
    // The size still comes from the description, 10 - 2 + 10 by 12, and not from the larger page.
    EXPECT_EQ(text->getContentSize(), Size(18, 12));
    text->setAnchorPoint(Point(0, 0));
    text->setPosition(Point(100, 100));
    stage.draw(text);
    FileUtils::shared().setResourceRoot(savedRoot);
    // Empties the shared cache so that no picture loaded from the temporary folder stays in it for
    // later tests.
    TextureCache::shared().removeAllTextures();
    EXPECT_TRUE(near(stage.at({101, 106}), kWhite)) << describe(stage.at({101, 106}));
    EXPECT_TRUE(near(stage.at({107, 106}), kWhite)) << describe(stage.at({107, 106}));
    // Taken unscaled on the 32-pixel page, B's columns 8..15 would still be white; green here
    // shows that the description's coordinates were doubled for the sharp page.
    EXPECT_TRUE(near(stage.at({110, 106}), kGreen)) << describe(stage.at({110, 106}));
    EXPECT_TRUE(near(stage.at({117, 106}), kBlack)) << describe(stage.at({117, 106}));
}

TEST_F(LabelBMFontTest, LinesAlignAgainstTheLongest) {
    // Two lines, 24 high: the first line's glyphs on rows 113..123.
    LabelBMFont* leftText = label("A\nAB");
    // The longest line is 18 wide and the first is 10, so right alignment moves the first line's A
    // by 8, from 100..108 to 108..116. The probes at 104 and 113 swap colours accordingly.
    LabelBMFont* rightText = label("A\nAB", TextAlignment::Right);
    EXPECT_EQ(rightText->getContentSize(), Size(18, 24));
    stage.draw(leftText);
    EXPECT_TRUE(near(stage.at({104, 118}), kWhite));
    EXPECT_TRUE(near(stage.at({113, 118}), kBlack));
    stage.draw(rightText);
    EXPECT_TRUE(near(stage.at({104, 118}), kBlack));
    EXPECT_TRUE(near(stage.at({113, 118}), kWhite)) << describe(stage.at({113, 118}));
}

TEST_F(LabelBMFontTest, ColourAndOpacityTintTheGlyphs) {
    LabelBMFont* text = label("A");
    text->setColor(Color3B{255, 0, 0});
    stage.draw(text);
    EXPECT_TRUE(near(stage.at({104, 106}), kRed));
    // Each draw clears the frame first, so black here means the glyph added nothing, not that an
    // earlier picture was wiped.
    text->setOpacity(0);
    stage.draw(text);
    EXPECT_TRUE(near(stage.at({104, 106}), kBlack));
}

TEST_F(LabelBMFontTest, AMissingFontGivesALabelThatDrawsNothing) {
    // The capture has to exist before the label is created, since the missing font is met during
    // creation.
    LogCapture log;
    LabelBMFont* text = LabelBMFont::create("12", folder.file("none.fnt"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getContentSize(), Size());
    // The string is stored even without a font, and neither setting it nor drawing may fail.
    text->setString("34");
    EXPECT_EQ(text->getString(), "34");
    stage.draw(text);
    EXPECT_FALSE(log.lines().empty());
}

} // namespace
