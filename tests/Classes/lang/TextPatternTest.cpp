#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/lang/TextPattern.h"

namespace {

// A pattern comes from a catalogue file: whatever it holds, only "%s" takes a text.
TEST(TextPatternTest, FillsOnlyItsPlacesWhateverThePatternHolds) {
    struct Case {
        const char* pattern;
        std::vector<std::string> texts;
        const char* filled;
        int places;
    };
    const Case cases[] = {
        {"%s：%s\n伤害：%s", {"箭塔", "连弩", "12"}, "箭塔：连弩\n伤害：12", 3},
        {"Range: %s", {"150"}, "Range: 150", 1},
        {"%s and %s", {"one"}, "one and ", 2},                // a place with no text left
        {"%s", {"one", "two"}, "one", 1},                     // texts left over
        {"100%% %d %n %x%", {"unused"}, "100% %d %n %x%", 0}, // printf's others stay text
        {"%s%s", {"%s", "%n"}, "%s%n", 2},                    // texts are never patterns
        {"", {}, "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextPattern::fill(c.pattern, c.texts), c.filled) << c.pattern;
        EXPECT_EQ(TextPattern::places(c.pattern), c.places) << c.pattern;
    }
}

} // namespace
