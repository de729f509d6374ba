/*
 * Builds a roff manual page from a filled ManualText and two option rows, then looks for exact
 * fragments in the returned string.
 */
#include <gtest/gtest.h>

#include "platform/app/ManualPage.h"

using platform::ManualText;
using platform::OptionRow;

namespace {

TEST(ManualPageTest, EveryOptionIsATaggedParagraphAndTextCannotBecomeARequest) {
    ManualText text;
    text.program = "ramparts";
    text.section = "6";
    text.summary = "a game";
    text.date = "2027-01-02";
    text.version = "Ramparts 0.1";
    // The second string holds a newline, so the escaping has to work line by line and not only at
    // the start of a paragraph.
    text.description = {"First paragraph.", ".start is no request\n'nor this, nor \\fB"};
    text.files = {{"~/.config/ramparts/", "settings"}};
    const std::vector<OptionRow> options = {{"--frames", "N", "quit after N frames"},
                                            {"--mute", "", "play no sound"}};
    const std::string page = platform::manualPage(text, options);

    // Searching backwards from position 0 can match only there, so this pins the title line to the
    // very start of the page.
    EXPECT_EQ(page.rfind(".TH RAMPARTS 6 \"2027-01-02\" \"Ramparts 0.1\" \"Games\"\n", 0), 0u)
        << page;
    EXPECT_NE(page.find(".SH NAME\nramparts \\- a game\n"), std::string::npos) << page;
    EXPECT_NE(page.find(".TP\n.B \\-\\-frames \\fIN\\fR\nquit after N frames\n"), std::string::npos)
        << page;
    // An option with an empty argument must leave no trailing space or italics after its name.
    EXPECT_NE(page.find(".TP\n.B \\-\\-mute\nplay no sound\n"), std::string::npos) << page;
    // Lines of text that begin with a dot or an apostrophe, and backslashes, are escaped.
    EXPECT_NE(page.find("\n.PP\n\\&.start is no request\n\\&'nor this, nor \\efB\n"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find(".SH FILES\n.TP\n.B ~/.config/ramparts/\nsettings\n"), std::string::npos)
        << page;
    EXPECT_EQ(page.find("ENVIRONMENT"), std::string::npos) << "an empty section is left out";
}

} // namespace
