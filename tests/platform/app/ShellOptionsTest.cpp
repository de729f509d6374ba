/*
 * Checks parseShellOptions(), which turns an argument list into settings or an error message, and
 * shellUsage(), which lays out the help text. A parse result is read through ok() first, then
 * through its settings or its error. Callers can add options of their own as ShellOption entries
 * made of a name, a label for the value, a help text and a handler that may refuse the value; an
 * empty label makes the option a flag. The last test takes the usage text apart line by line and
 * puts the wrapped help together again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "platform/app/ShellOptions.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

// Covers both ways of giving a value, as the next argument ("--frames" "120") and after an equals
// sign ("--save-dir=/tmp/saves"), mixed with flags that take none.
TEST(ShellOptionsTest, GoodOptionsSetTheSettings) {
    // The data folder has to exist when the arguments are parsed, so a real temporary one is made
    // and kept alive for the whole test.
    testing_support::TempDir data;
    auto parsed = parseShellOptions({"--headless", "--frames", "120", "--screenshot", "out.png",
                                     "--data-dir", data.folder(), "--save-dir=/tmp/saves", "--mute",
                                     "--window", "1280x720"});
    // An ASSERT, because settings mean little after a failed parse; the parser's own message is
    // printed with the failure.
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const ShellSettings& s = parsed.settings;
    EXPECT_TRUE(s.headless);
    EXPECT_EQ(s.frames, 120);
    EXPECT_EQ(s.screenshotPath, "out.png");
    EXPECT_EQ(s.dataDir, data.folder());
    EXPECT_EQ(s.saveDir, "/tmp/saves");
    EXPECT_TRUE(s.muted);
    EXPECT_EQ(s.windowWidth, 1280);
    EXPECT_EQ(s.windowHeight, 720);
    EXPECT_FALSE(s.help);
}

TEST(ShellOptionsTest, DefaultsAndRepeats) {
    auto none = parseShellOptions({});
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none.settings.headless);
    // Unset differs from any number: a run without "--frames" has no limit value at all, and 0 is
    // refused as a value.
    EXPECT_FALSE(none.settings.frames.has_value());
    EXPECT_EQ(none.settings.windowWidth, 960);
    EXPECT_EQ(none.settings.windowHeight, 640);

    // The later of two equal options wins, here 7 over 3, even when the two are written in
    // different forms. The window size also accepts a capital X.
    auto repeated = parseShellOptions({"--frames=3", "--frames", "7", "--window=320X200"});
    ASSERT_TRUE(repeated.ok()) << repeated.error;
    EXPECT_EQ(repeated.settings.frames, 7);
    EXPECT_EQ(repeated.settings.windowWidth, 320);
    EXPECT_TRUE(parseShellOptions({"-h"}).settings.help);
    EXPECT_TRUE(parseShellOptions({"--help"}).settings.help);
}

// One command line that must be refused. The text is searched for inside the error, so a case can
// demand a whole sentence or merely the offending value in quotes.
struct BadCase {
    std::vector<std::string> arguments;
    const char* mentions; // the error must name this
};

TEST(ShellOptionsTest, MalformedCommandLinesAreRefusedWithAClearMessage) {
    // An option name is not swallowed as a value, so "--frames" followed by "--headless" still
    // lacks one. Numbers must be used up completely ("12x" fails), be at least 1 and fit the type:
    // the twenty nines exceed even 64 bits. A size needs exactly two positive parts within a limit
    // that 100000 breaks. Good options before a bad one, as in the last case, do not rescue the
    // line.
    const BadCase cases[] = {
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"-x"}, "unknown option '-x'"},
        {{"level3"}, "unexpected argument 'level3'"},
        {{"--frames"}, "'--frames' needs a value (N)"},
        {{"--frames", "--headless"}, "'--frames' needs a value"},
        {{"--frames", "ten"}, "'ten'"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "-5"}, "--frames"},
        {{"--frames", "12x"}, "'12x'"},
        {{"--frames", "99999999999999999999"}, "--frames"},
        {{"--frames="}, "'--frames' needs a value"},
        {{"--screenshot"}, "'--screenshot' needs a value (PATH)"},
        {{"--data-dir", "/no/such/folder"}, "'/no/such/folder' is not a folder"},
        {{"--data-dir"}, "needs a value (DIR)"},
        {{"--save-dir"}, "'--save-dir' needs a value (DIR)"},
        {{"--window", "960"}, "WIDTHxHEIGHT"},
        {{"--window", "960x"}, "'960x'"},
        {{"--window", "0x640"}, "WIDTHxHEIGHT"},
        {{"--window", "960x640x2"}, "WIDTHxHEIGHT"},
        {{"--window", "100000x640"}, "WIDTHxHEIGHT"},
        {{"--headless=yes"}, "'--headless' takes no value"},
        {{"--mute=1"}, "'--mute' takes no value"},
        {{"--headless", "--frames", "5", "--bogus"}, "'--bogus'"},
    };
    for (const BadCase& bad : cases) {
        auto parsed = parseShellOptions(bad.arguments);
        // Names the case in failure messages: "--frames ..." when more arguments follow,
        // "--mute=1" when it stands alone. front() needs at least one argument in every case.
        std::string shown = bad.arguments.front() + (bad.arguments.size() > 1 ? " ..." : "");
        EXPECT_FALSE(parsed.ok()) << shown;
        EXPECT_NE(parsed.error.find(bad.mentions), std::string::npos)
            << shown << ": " << parsed.error;
    }
}

TEST(ShellOptionsTest, GameOptionsAreHandledAndMayRejectTheirValue) {
    // The handlers below write into these two through references, so both must outlive gameOptions
    // and the parse calls.
    std::vector<std::string> battles;
    bool checkContent = false;
    std::vector<ShellOption> gameOptions = {
        {"--battle", "LEVEL[:DIFFICULTY]", "start a battle",
         [&battles](const std::string& value, std::string& error) {
             // Looks at the characters alone: "3:2" passes, while the "h" of "hard" is refused.
             // Returning false with `error` filled in is how a handler rejects its value.
             if (value.find_first_not_of("0123456789:") != std::string::npos) {
                 error = "--battle needs LEVEL[:DIFFICULTY], not '" + value + "'";
                 return false;
             }
             battles.push_back(value);
             return true;
         }},
        {"--check-content", "", "check the content and quit",
         [&checkContent](const std::string&, std::string&) {
             // A flag's handler is called as well, though there is no value to look at; the call
             // itself is the signal.
             checkContent = true;
             return true;
         }},
    };
    auto parsed =
        parseShellOptions({"--battle", "3:2", "--headless", "--check-content"}, gameOptions);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    // One entry shows that the handler ran once and received the value unchanged.
    EXPECT_EQ(battles, std::vector<std::string>{"3:2"});
    EXPECT_TRUE(checkContent);
    EXPECT_TRUE(parsed.settings.headless);

    auto rejected = parseShellOptions({"--battle", "hard"}, gameOptions);
    // An exact comparison: the handler's message comes back as it was written, with nothing put
    // around it.
    EXPECT_EQ(rejected.error, "--battle needs LEVEL[:DIFFICULTY], not 'hard'");
    // The label given with the option is what the "needs a value" message shows in brackets, as N
    // or PATH is for the built-in options.
    EXPECT_NE(parseShellOptions({"--battle"}, gameOptions).error.find("(LEVEL[:DIFFICULTY])"),
              std::string::npos);
    // The empty label is what makes this a flag, so a value after "=" is refused before it could
    // be mistaken for one.
    EXPECT_NE(parseShellOptions({"--check-content=1"}, gameOptions).error.find("takes no value"),
              std::string::npos);
    // Without the game's options they are unknown.
    EXPECT_FALSE(parseShellOptions({"--battle", "1"}).ok());
}

TEST(ShellOptionsTest, UsageListsEveryOption) {
    // A null handler will do here, since printing the usage does not run any option.
    std::vector<ShellOption> gameOptions = {
        {"--battle", "LEVEL[:DIFFICULTY]", "start a battle", nullptr}};
    std::string usage = shellUsage("ramparts", gameOptions);
    for (const char* text :
         {"usage: ramparts", "--headless", "--frames N", "--screenshot PATH", "--data-dir DIR",
          "--save-dir DIR", "--mute", "--window WxH", "--stretch", "--verbose", "--help",
          "--battle LEVEL[:DIFFICULTY]", "start a battle"}) {
        // Checks presence, not order or layout, which the test at the end of this group covers.
        EXPECT_NE(usage.find(text), std::string::npos) << text;
    }
}

// The option lines of a usage text, after "options:".
std::vector<std::string> optionLines(const std::string& usage) {
    // 9 is the length of "options:\n", so the text starts right after the heading. The heading
    // must be present for the offset to mean anything.
    std::istringstream in(usage.substr(usage.find("options:\n") + 9));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(ShellOptionsTest, UsageAlignsTheHelpAndWrapsItAtTheWidthForAnyOptionsAdded) {
    // Long enough to wrap at both widths, and it ends in a word wider than the help column, which
    // forces a cut inside a word.
    const std::string longHelp =
        "a help text long enough to need three lines at eighty characters: every word of it must "
        "still be there, in order, after wrapping, including "
        "an-unbreakable-word-that-is-longer-than-the-whole-help-column-of-the-table-itself";
    // Three layouts: a help text that wraps, an option too long to share a line with its help, and
    // an option with no help at all.
    std::vector<ShellOption> gameOptions = {
        {"--record", "FILE", longHelp, nullptr},
        {"--a-very-long-option-name", "WITH-ITS-ARGUMENT", "short help", nullptr},
        {"--x", "", "", nullptr},
    };
    for (std::size_t width : {80u, 60u}) {
        SCOPED_TRACE(width);
        std::vector<std::string> lines = optionLines(shellUsage("ramparts", gameOptions, width));
        // The first line with help fixes the column, and later ones must start their help at the
        // same place.
        std::size_t column = std::string::npos;
        std::string helpWords;
        bool inRecord = false;
        for (const std::string& line : lines) {
            EXPECT_LE(line.size(), width) << line;
            // Skips the two-space indent, finds the next run of two spaces, then the first
            // character after it. In "  --x    help" the run starts at 5 and the help at 9. A
            // continuation line is blank up to its help, so the same search works there. A single
            // space, as in "--record FILE", does not end the option part.
            std::size_t help = line.find_first_not_of(' ', line.find("  ", 2));
            // rfind(text, 0) == 0 is a test for a prefix. The second search starts at 4, past the
            // indent and the dashes.
            if (line.rfind("  --", 0) == 0 && line.find("  ", 4) == std::string::npos) {
                // An option too long for the left column (or one without help, the last):
                // its help starts on the next line.
                inRecord = false;
                continue;
            }
            if (help == std::string::npos) {
                continue; // the option without help
            }
            if (column == std::string::npos) {
                column = help;
            }
            EXPECT_EQ(help, column) << line;
            // A line that starts with an option opens a new entry; other lines continue the
            // current one and leave inRecord as it is, which is how all the wrapped lines of
            // "--record" are collected.
            if (line.rfind("  --", 0) == 0) {
                inRecord = line.rfind("  --record FILE", 0) == 0;
            }
            if (inRecord) {
                helpWords += line.substr(help) + " ";
            }
        }
        // Words are kept whole unless longer than the column; the long one is cut, not lost.
        EXPECT_NE(
            std::find(lines.begin(), lines.end(), "  --a-very-long-option-name WITH-ITS-ARGUMENT"),
            lines.end());
        // Spaces are left out of the comparison because the join above puts one after each line,
        // also where the long word was cut in two. What remains must match the original character
        // by character, so lost, doubled or reordered text shows up.
        std::string withoutSpaces, expected;
        for (char c : helpWords) {
            if (c != ' ') {
                withoutSpaces += c;
            }
        }
        for (char c : longHelp) {
            if (c != ' ') {
                expected += c;
            }
        }
        EXPECT_EQ(withoutSpaces, expected);
    }
}

} // namespace
