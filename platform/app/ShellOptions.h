#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// An option the game adds to the shell's own, such as "--battle LEVEL[:DIFFICULTY]".
struct ShellOption {
    std::string name;     // with the dashes: "--battle"
    std::string argument; // what its value looks like, e.g. "LEVEL[:DIFFICULTY]"; empty: a flag
    std::string help;     // one line for --help
    // Takes the value (empty for a flag). False, with `error` set, rejects the command line
    // (exit status 2).
    std::function<bool(const std::string& value, std::string& error)> handler;
};

struct ShellSettings {
    bool headless = false;
    std::optional<long> frames; // quit after this many frames
    std::string screenshotPath;
    std::string dataDir;
    std::string saveDir;
    bool muted = false;
    int windowWidth = 960;
    int windowHeight = 640;
    bool stretch = false;     // fill the window instead of keeping the design's shape
    bool verbose = false;     // the engine log on standard output too
    bool windowGiven = false; // --window was on the command line
    bool help = false;
};

struct ParsedCommandLine {
    ShellSettings settings;
    std::string error; // empty when the command line is good
    bool ok() const { return error.empty(); }
};

// Reads the arguments after the program name. Options take their value as the next argument
// or after '=' ("--frames 5", "--frames=5"); a later repeat of an option wins. The first fault
// stops the reading and is described in `error`.
ParsedCommandLine parseShellOptions(const std::vector<std::string>& arguments,
                                    const std::vector<ShellOption>& gameOptions = {});
// The text --help prints: every option with its argument, and its help beside it in one
// aligned column, wrapped so that no line is longer than `width` characters (an option too long
// for the left column puts its help on the next line).
std::string shellUsage(const std::string& program, const std::vector<ShellOption>& gameOptions,
                       std::size_t width = 80);

} // namespace platform
