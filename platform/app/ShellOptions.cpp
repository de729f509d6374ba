/*
 * Parses the command line against the shell's option table and the game's, and lays out the help
 * from the same rows. parseShellOptions splits an argument into name and value, finds its option,
 * checks whether a value is due and hands it to applyBuiltIn or the game's handler. The first
 * fault ends the parse with its message, while settings already applied stay in the result.
 * optionTable joins both lists into plain rows, which shellUsage measures and wraps into two
 * columns.
 */
#include "platform/app/ShellOptions.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <sstream>
#include <string_view>

namespace platform {

namespace {

constexpr long kMostFrames = 1000000000;
// Also keeps the casts to int in applyBuiltIn lossless.
constexpr long kLargestWindowSide = 16384;

struct BuiltIn {
    const char* name;
    const char* argument; // null: a flag
    const char* help;
};

// A row added here needs its own branch in applyBuiltIn; without one the option is accepted and
// does nothing.
const BuiltIn kBuiltIns[] = {
    {"--headless", nullptr, "run without a window (frames are drawn offscreen or not at all)"},
    {"--frames", "N", "quit after N frames"},
    {"--screenshot", "PATH", "write the last frame as a PNG picture"},
    {"--data-dir", "DIR", "the folder that holds data/"},
    {"--save-dir", "DIR", "the one folder for saves, settings and the log"},
    {"--mute", nullptr, "play no sound"},
    {"--window", "WxH", "the window's size in pixels (default 960x640)"},
    {"--stretch", nullptr,
     "stretch the picture over the whole window instead of keeping its shape between bars"},
    {"--verbose", nullptr,
     "print the engine log on the terminal too (it is always written to ramparts.log in the "
     "state folder)"},
    {"--help", nullptr, "show this help"},
};

std::optional<long> wholeNumber(std::string_view text, long lowest, long highest) {
    long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12x" stops at the x and is refused, as are a leading
    // space or plus sign. A number too large for long comes back as an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        value < lowest || value > highest) {
        return std::nullopt;
    }
    return value;
}

// Applies one built-in option; answers the fault, empty when the value is good.
std::string applyBuiltIn(const std::string& name, const std::string& value, ShellSettings& s) {
    if (name == "--headless") {
        s.headless = true;
    } else if (name == "--mute") {
        s.muted = true;
    } else if (name == "--stretch") {
        s.stretch = true;
    } else if (name == "--verbose") {
        s.verbose = true;
    } else if (name == "--help") {
        s.help = true;
    } else if (name == "--frames") {
        auto frames = wholeNumber(value, 1, kMostFrames);
        if (!frames) {
            return "--frames needs a whole number of frames from 1 to " +
                   std::to_string(kMostFrames) + ", not '" + value + "'";
        }
        s.frames = frames;
    } else if (name == "--screenshot") {
        s.screenshotPath = value;
    } else if (name == "--data-dir") {
        // With an error code the check does not throw for a path it cannot examine; such a path
        // counts as not a folder.
        std::error_code error;
        if (!std::filesystem::is_directory(value, error)) {
            return "--data-dir: '" + value + "' is not a folder";
        }
        s.dataDir = value;
    } else if (name == "--save-dir") {
        s.saveDir = value;
    } else if (name == "--window") {
        // "1280x720" splits into 1280 and 720. In "1280x720x2" the second part is "720x2", which
        // wholeNumber refuses; with no cross both sides stay empty and fail below.
        std::size_t cross = value.find_first_of("xX");
        std::optional<long> width, height;
        if (cross != std::string::npos) {
            width = wholeNumber(std::string_view(value).substr(0, cross), 1, kLargestWindowSide);
            height = wholeNumber(std::string_view(value).substr(cross + 1), 1, kLargestWindowSide);
        }
        if (!width || !height) {
            return "--window needs WIDTHxHEIGHT in pixels (each 1 to " +
                   std::to_string(kLargestWindowSide) + "), not '" + value + "'";
        }
        s.windowWidth = int(*width);
        s.windowHeight = int(*height);
        s.windowGiven = true;
    }
    return {};
}

constexpr std::string_view kIndent = "  ";
// At least this many spaces between an option and its help.
constexpr std::size_t kGap = 2;

// The words of `text` in lines of at most `width` characters; a word longer than that is cut.
std::vector<std::string> wrapWords(const std::string& text, std::size_t width) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        // The width must be at least 1, or this loop would never shorten the word. At width 5, "ab
        // abcdefg" gives "ab", "abcde" and "fg": the line begun so far is put out before the long
        // word is cut.
        while (word.size() > width) {
            if (!line.empty()) {
                lines.push_back(line);
                line.clear();
            }
            lines.push_back(word.substr(0, width));
            word.erase(0, width);
        }
        if (word.empty()) {
            continue;
        }
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    // Blank text still gives one empty line, so the result is never empty.
    if (!line.empty() || lines.empty()) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace

ParsedCommandLine parseShellOptions(const std::vector<std::string>& arguments,
                                    const std::vector<ShellOption>& gameOptions) {
    ParsedCommandLine parsed;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        std::string name = argument;
        std::optional<std::string> inlineValue;
        // Only the first equals sign splits, so "--save-dir=a=b" has the value "a=b". Arguments
        // without the two leading hyphens are left whole.
        if (std::size_t equals = argument.find('=');
            argument.rfind("--", 0) == 0 && equals != std::string::npos) {
            name = argument.substr(0, equals);
            inlineValue = argument.substr(equals + 1);
        }
        if (name == "-h") {
            name = "--help";
        }

        const BuiltIn* builtIn = nullptr;
        for (const BuiltIn& candidate : kBuiltIns) {
            if (name == candidate.name) {
                builtIn = &candidate;
            }
        }
        const ShellOption* gameOption = nullptr;
        // Built-in options win: a game option of the same name is not looked up. Among game
        // options sharing a name the last one is used, as the loop runs to its end.
        if (!builtIn) {
            for (const ShellOption& candidate : gameOptions) {
                if (name == candidate.name) {
                    gameOption = &candidate;
                }
            }
        }
        if (!builtIn && !gameOption) {
            parsed.error = argument.rfind('-', 0) == 0 ? "unknown option '" + name + "'"
                                                       : "unexpected argument '" + argument + "'";
            return parsed;
        }

        bool takesValue = builtIn ? builtIn->argument != nullptr : !gameOption->argument.empty();
        std::string argumentName =
            builtIn ? (builtIn->argument ? builtIn->argument : "") : gameOption->argument;
        std::string value;
        if (!takesValue) {
            // Any equals sign counts as a value, so "--mute=" is refused like "--mute=1".
            if (inlineValue) {
                parsed.error = "option '" + name + "' takes no value";
                return parsed;
            }
        } else if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < arguments.size() && arguments[i + 1].rfind("--", 0) != 0) {
            // Stepping i keeps the loop from reading the value as an option. A next argument
            // starting with two hyphens is not taken, so "--frames --mute" is a fault, while
            // "--frames -5" takes -5 and fails the range check. Values that start with two hyphens
            // need the equals form.
            value = arguments[++i];
        } else {
            parsed.error = "option '" + name + "' needs a value (" + argumentName + ")";
            return parsed;
        }
        // Catches "--save-dir=" and an empty argument after the name.
        if (takesValue && value.empty()) {
            parsed.error = "option '" + name + "' needs a value (" + argumentName + ")";
            return parsed;
        }

        if (builtIn) {
            parsed.error = applyBuiltIn(name, value, parsed.settings);
        } else {
            std::string error;
            // A game flag's handler gets an empty value. An option without a handler is accepted
            // with no effect, and a handler that fails without a message gets the general one.
            if (gameOption->handler && !gameOption->handler(value, error)) {
                parsed.error =
                    error.empty() ? "bad value for " + name + ": '" + value + "'" : error;
            }
        }
        if (!parsed.ok()) {
            return parsed;
        }
    }
    return parsed;
}

std::vector<OptionRow> optionTable(const std::vector<ShellOption>& gameOptions) {
    std::vector<OptionRow> rows;
    for (const BuiltIn& option : kBuiltIns) {
        // The null that marks a flag becomes an empty string here, as a std::string must not be
        // built from null.
        rows.push_back({option.name, option.argument ? option.argument : "", option.help});
    }
    for (const ShellOption& option : gameOptions) {
        rows.push_back({option.name, option.argument, option.help});
    }
    return rows;
}

std::string shellUsage(const std::string& program, const std::vector<ShellOption>& gameOptions,
                       std::size_t width) {
    struct Row {
        std::string option;
        std::string help;
    };
    std::vector<Row> rows;
    for (const OptionRow& row : optionTable(gameOptions)) {
        rows.push_back({row.name + (row.argument.empty() ? "" : " " + row.argument), row.help});
    }

    // The help column starts after the longest option that fits the left third of the line;
    // longer ones put their help on the line below.
    const std::size_t widestLeft = std::max<std::size_t>(width / 3, 12);
    // At width 80 the limit is 26. The longest built-in, "--screenshot PATH", takes 2 + 17 + 2 =
    // 21, so the help starts at column 21 unless a longer game option still fits.
    std::size_t column = 0;
    for (const Row& row : rows) {
        std::size_t left = kIndent.size() + row.option.size() + kGap;
        if (left <= widestLeft) {
            column = std::max(column, left);
        }
    }
    if (column == 0) {
        column = widestLeft;
    }

    std::ostringstream out;
    out << "usage: " << program << " [options]\n\noptions:\n";
    for (const Row& row : rows) {
        std::string line = std::string(kIndent) + row.option;
        if (row.help.find_first_not_of(' ') == std::string::npos) {
            out << line << "\n";
            continue;
        }
        // With the column at 21, an option of 18 characters needs 22 and gets a line of its own;
        // the emptied line is then padded so that its help starts below, in the column.
        if (line.size() + kGap > column) {
            out << line << "\n";
            line.clear();
        }
        line.resize(column, ' ');
        // The fallback of 1 matters when the width is no more than the column; it keeps the
        // subtraction from wrapping round and gives wrapWords the width it needs.
        for (const std::string& text : wrapWords(row.help, width > column ? width - column : 1)) {
            out << line << text << "\n";
            // Only the first line of help carries the option; the rest are indented with spaces.
            line.assign(column, ' ');
        }
    }
    return out.str();
}

} // namespace platform
