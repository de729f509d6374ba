/*
 * Follows text through its layout stages: repairing bad UTF-8, finding where a line may end,
 * filling lines up to a width, and shrinking the result to fit a box. The first stages are tested
 * as pure functions, with a measure that counts characters, so their expected lines are exact and
 * need no font. The last part uses the shared font renderer with a fixed font file and checks
 * sizes, line counts and texture dimensions. Its fixture drains the autorelease pool after each
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/AutoreleasePool.h"
#include "platform/render/FontRenderer.h"
#include "platform/render/LineBreaker.h"
#include "platform/render/TextWrapper.h"
#include "platform/render/Texture.h"
#include "platform/render/Utf8Text.h"

using namespace platform;

namespace {

// One unit per character, whatever it is: the wrapping is then exact and font-free.
float characters(std::string_view text) {
    float count = 0;
    for (char byte : text) {
        // Continuation bytes in UTF-8 have the form 10xxxxxx and are skipped, so a character
        // counts once, at its first byte. 关 takes three bytes but adds 1.
        count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

TextWrapper::Result wrap(const std::string& text, float width, bool cut = false) {
    TextWrapper::Options options;
    options.width = width;
    options.cutLongWords = cut;
    // The break offsets refer to this very string, so the wrapper must be given the same text the
    // breaker saw.
    return TextWrapper::wrap(text, LineBreaker::opportunities(text), characters, options);
}

using Lines = std::vector<std::string>;

// Greedy filling that ends lines only where the Unicode rules let it: the greedy choice is
// shown first in each comment, the rules' answer is expected.
TEST(TextWrapperTest, LinesEndOnlyWhereTheLineBreakingRulesAllow) {
    // Widths are in characters. For "build a tower here" at 12, "build a tower" would need 13, so
    // the line ends after "a", and the space at the break is dropped from both lines. In the first
    // case five characters would fit, but the full stop may not start a line, so 五 goes down with
    // it.
    const struct {
        const char* name;
        const char* text;
        float width;
        Lines lines;
    } cases[] = {
        {"a full stop never starts a line (not 一二三四五 / 。)",
         "一二三四五。",
         5,
         {"一二三四", "五。"}},
        {"nor a comma, a pause mark or a closing bracket",
         "敌人来了，快跑、别停）好",
         4,
         {"敌人来", "了，快", "跑、别", "停）好"}},
        {"an exclamation and a question mark stay with their word",
         "守住！来吗？好",
         2,
         {"守", "住！", "来", "吗？", "好"}},
        {"an opening bracket never ends a line (not 好的「 / 开始」)",
         "好的「开始」",
         3,
         {"好的", "「开", "始」"}},
        {"an opening parenthesis goes down with what it opens",
         "敌人（空中）来袭",
         3,
         {"敌人", "（空", "中）来", "袭"}},
        {"Latin words stay whole", "build a tower here", 12, {"build a", "tower here"}},
        {"Latin beside Chinese breaks at the space or the script change",
         "Tower 箭塔很强",
         7,
         {"Tower 箭", "塔很强"}},
        {"a number stays whole (not 金币12 / 34)", "金币1234", 4, {"金币", "1234"}},
        {"a line feed always breaks, an empty paragraph is an empty line",
         "a\n\nb c",
         10,
         {"a", "", "b c"}},
        {"no width: lines end only at line feeds",
         "一二三四五六七八 九十\n十一",
         0,
         {"一二三四五六七八 九十", "十一"}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        TextWrapper::Result result = wrap(entry.text, entry.width);
        EXPECT_EQ(result.lines, entry.lines);
        // No piece between two permitted breaks is wider than its line in these cases, so the flag
        // has to stay off.
        EXPECT_FALSE(result.tooWide);
    }
}

TEST(TextWrapperTest, AWordWiderThanTheLineStandsAloneOrIsCutWhenAsked) {
    // Without cutting, the 20 letter word keeps a line to itself and sticks out, which is reported
    // through the flag instead of being hidden.
    TextWrapper::Result whole = wrap("go internationalisation now", 6);
    EXPECT_EQ(whole.lines, (Lines{"go", "internationalisation", "now"}));
    EXPECT_TRUE(whole.tooWide);

    TextWrapper::Result cut = wrap("go internationalisation now", 6, true);
    // The long word starts on a fresh line and is cut into 6 + 6 + 6 + 2. Its remainder "on" is
    // then filled up like any other line, and "on now" is exactly 6 wide.
    EXPECT_EQ(cut.lines, (Lines{"go", "intern", "ationa", "lisati", "on now"}));
    EXPECT_FALSE(cut.tooWide);

    // Punctuation alone has no place to break at all: it is one piece, cut like a long word.
    TextWrapper::Result marks = wrap("。。。！！", 2, true);
    EXPECT_EQ(marks.lines, (Lines{"。。", "。！", "！"}));
}

TEST(TextWrapperTest, AtMostMaxLinesAndTheRestIsReportedLeftOver) {
    TextWrapper::Options options;
    options.width = 2;
    options.maxLines = 2;
    std::string text = "一二三四五六";
    TextWrapper::Result result =
        TextWrapper::wrap(text, LineBreaker::opportunities(text), characters, options);
    EXPECT_EQ(result.lines, (Lines{"一二", "三四"}));
    // Six characters at two to a line need three lines, so a limit of two leaves 五六 over. With a
    // limit of three nothing is left and the flag must be off, even though the limit is reached.
    EXPECT_TRUE(result.truncated);
    options.maxLines = 3;
    result = TextWrapper::wrap(text, LineBreaker::opportunities(text), characters, options);
    EXPECT_FALSE(result.truncated);
}

TEST(LineBreakerTest, MandatoryBreaksAreMarkedAndTheEndComesLast) {
    std::vector<LineBreaker::Opportunity> found = LineBreaker::opportunities("ab cd\nef");
    ASSERT_EQ(found.size(), 3u);
    // Offsets are byte positions just after the break, so the space or line feed belongs to the
    // piece before it. The end of the text is listed too, at 8, which lets a caller walk pieces
    // without a special last step.
    EXPECT_EQ(found[0].offset, 3u); // after "ab "
    EXPECT_FALSE(found[0].mandatory);
    EXPECT_EQ(found[1].offset, 6u); // after the line feed
    EXPECT_TRUE(found[1].mandatory);
    EXPECT_EQ(found[2].offset, 8u);
    // Empty text has not even an end entry, so code that looks at the last entry must check first.
    EXPECT_TRUE(LineBreaker::opportunities("").empty());
}

TEST(Utf8TextTest, MalformedBytesBecomeReplacementCharacters) {
    // UTF-8 for U+FFFD. Each rejected byte gets one of its own, so the cut sequence E5 85 becomes
    // two and the surrogate ED A0 80 three. Decoders that replace a broken sequence as a unit
    // would give fewer.
    const std::string replacement = "\xEF\xBF\xBD";
    const struct {
        const char* name;
        std::string text;
        std::string repaired;
    } cases[] = {
        {"well formed stays", "关卡 ok", "关卡 ok"},
        {"a stray continuation byte", "a\x80z", "a" + replacement + "z"},
        {"a sequence cut short at the end", "ok\xE5\x85", "ok" + replacement + replacement},
        {"an overlong slash", "\xC0\xAF", replacement + replacement},
        {"a surrogate", "\xED\xA0\x80", replacement + replacement + replacement},
        {"past U+10FFFF", "\xF4\x90\x80\x80",
         replacement + replacement + replacement + replacement},
        {"a lone lead byte before text", "\xFF关", replacement + "关"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(Utf8Text::repaired(entry.text), entry.repaired);
    }
}

class TextFitTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::shared().drain(); }

    // Full size is 30, so a minimum scale of 0.6 allows shrinking down to 18 and a scale of 1
    // forbids it. A width or height of 0 means no limit in that direction.
    static TextStyle boxed(float width, float height, float minimumScale) {
        TextStyle style;
        style.font = "data/font/mini.ttf";
        style.size = 30;
        style.boxWidth = width;
        style.boxHeight = height;
        style.minimumScale = minimumScale;
        return style;
    }
    static int lineHeight() {
        Texture* line = FontRenderer::shared().renderText("关", boxed(0, 0, 1));
        return line ? line->getPixelsHigh() : 0;
    }
};

// A text too long for its box shrinks in steps until it fits, never below the minimum; what
// still does not fit at the minimum keeps only the whole lines that stand in the box.
TEST_F(TextFitTest, ATextTooLongForItsBoxShrinksDownToTheMinimumAndThenIsCut) {
    FontRenderer& fonts = FontRenderer::shared();
    const std::string shortText = "立即恢复5点生命。";
    const std::string longer = "呼叫轰炸机，消灭本波全部敌人。";
    const std::string far = std::string(20, 'x') + " " + longer + longer + longer;

    TextFit fits = fonts.fitText(shortText, boxed(200, 100, 0.6f));
    EXPECT_FLOAT_EQ(fits.size, 30);
    EXPECT_TRUE(fits.fits);
    EXPECT_TRUE(fonts.fitsBox(shortText, boxed(200, 100, 0.6f)));

    TextFit shrunk = fonts.fitText(longer, boxed(200, 100, 0.6f));
    EXPECT_LT(shrunk.size, 30);
    EXPECT_GE(shrunk.size, 18);
    EXPECT_TRUE(shrunk.fits);
    EXPECT_EQ(shrunk.lines.size(), 3u);
    // This asks only about the style's full size, so it says no here although shrinking finds a
    // size that fits.
    EXPECT_FALSE(fonts.fitsBox(longer, boxed(200, 100, 0.6f))) << "not at full size";
    // Raises the minimum to 0.05 above the chosen scale, which is 1.5 points at size 30. If a
    // noticeably larger size had fitted too, this call would find it and report a fit.
    TextFit oneStepLarger = fonts.fitText(longer, boxed(200, 100, shrunk.size / 30 + 0.05f));
    EXPECT_FALSE(oneStepLarger.fits) << "the largest size that fits is chosen";

    TextFit cut = fonts.fitText(far, boxed(200, 100, 0.6f));
    // Shrinking stops at 30 x 0.6 = 18. The text still does not fit there, so the lines that do
    // are kept and the flag tells the caller that some are lost.
    EXPECT_FLOAT_EQ(cut.size, 18);
    EXPECT_FALSE(cut.fits);
    EXPECT_LE(cut.lines.size(), 4u) << "only whole lines in 100 points at size 18";
    Texture* drawn = fonts.renderText(far, boxed(200, 100, 0.6f));
    ASSERT_NE(drawn, nullptr);
    // The texture takes the size of the box, not of the text, so overlong text cannot push it past
    // its bounds.
    EXPECT_EQ(drawn->getPixelsWide(), 200);
    EXPECT_EQ(drawn->getPixelsHigh(), 100);

    TextFit kept = fonts.fitText(longer, boxed(200, 100, 1));
    EXPECT_FLOAT_EQ(kept.size, 30) << "a style that may not shrink keeps its size";
    // The same text took three lines after shrinking. At full size only two stand in the height of
    // 100, and the rest is left out.
    EXPECT_EQ(kept.lines.size(), 2u) << "and shows the lines that stand in the box";
    EXPECT_GT(lineHeight(), 0);
}

// Texts no layout expects: none may crash, each gives a texture within its box.
TEST_F(TextFitTest, EmptyHugePunctuationOnlyAndMalformedTextsLayOut) {
    std::string huge;
    for (int i = 0; i < 1000; ++i) {
        huge += "敌人来了，快跑 run"; // ten characters
    }
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"ten thousand characters", huge},
        {"only punctuation", "。，、！？）」（「……——"},
        {"not valid UTF-8", "\xFF\xFE abc \xE4\xB8 \x80\x80 关\xC0\xAF卡\xF4\x90\x80\x80"},
        {"line feeds only", "\n\n\n"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        TextFit fit = FontRenderer::shared().fitText(entry.text, boxed(200, 100, 0.6f));
        EXPECT_GE(fit.size, 18);
        // Even empty text gives one line, so code that draws or measures can count on a first
        // entry.
        EXPECT_FALSE(fit.lines.empty());
        Texture* texture = FontRenderer::shared().renderText(entry.text, boxed(200, 100, 0.6f));
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getPixelsWide(), 200);
        EXPECT_EQ(texture->getPixelsHigh(), 100);
        // Without a height there is no limit on the number of lines, so this runs the wrapping
        // over the whole text, the huge one included.
        EXPECT_FALSE(FontRenderer::shared().layoutLines(entry.text, boxed(200, 0, 1)).empty());
    }
    std::vector<std::string> repaired =
        FontRenderer::shared().layoutLines("\xFF关", boxed(0, 0, 1));
    // Repair happens before layout, so the returned lines carry the replacement character instead
    // of the bad byte and are themselves valid UTF-8.
    EXPECT_EQ(repaired, std::vector<std::string>{"\xEF\xBF\xBD关"});
}

} // namespace
