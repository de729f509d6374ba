#pragma once

#include <string>
#include <vector>

#include "platform/app/ShellOptions.h"

namespace platform {

// What a manual page says besides its options. Paragraphs are plain text; the writer escapes
// them for troff.
struct ManualText {
    std::string program; // "ramparts"
    std::string section; // "6", games
    std::string summary; // the NAME line's words after the dash
    std::string date;    // the footer's date, e.g. "2027-01-02"
    std::string version; // the footer's source, e.g. "Ramparts 0.1"
    std::vector<std::string> description;
    struct Entry {
        std::string term;
        std::string text;
    };
    std::vector<Entry> files;       // FILES
    std::vector<Entry> environment; // ENVIRONMENT
    std::vector<Entry> exitStatus;  // EXIT STATUS
};

// A man(7) page: NAME, SYNOPSIS, DESCRIPTION, OPTIONS (one tagged paragraph per row of the
// options' table, so it never disagrees with --help), then the sections the text fills.
std::string manualPage(const ManualText& text, const std::vector<OptionRow>& options);

} // namespace platform
