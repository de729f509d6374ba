#include "platform/app/ManualPage.h"

#include <sstream>

namespace platform {

namespace {

// Plain text as troff reads it: a backslash is the escape character, and a line starting with
// a dot or an apostrophe would be taken for a request. In option names a hyphen is a minus
// sign, so that the option can be copied and searched for.
std::string escaped(const std::string& text, bool minusSigns = false) {
    std::string out;
    for (char c : text) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-' && minusSigns) {
            out += "\\-";
        } else {
            out += c;
        }
    }
    std::string guarded;
    bool lineStart = true;
    for (char c : out) {
        if (lineStart && (c == '.' || c == '\'')) {
            guarded += "\\&";
        }
        guarded += c;
        lineStart = c == '\n';
    }
    return guarded;
}

std::string upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = char(c - 'a' + 'A');
        }
    }
    return text;
}

void tagged(std::ostringstream& out, const std::string& section,
            const std::vector<ManualText::Entry>& entries) {
    if (entries.empty()) {
        return;
    }
    out << ".SH " << section << "\n";
    for (const ManualText::Entry& entry : entries) {
        out << ".TP\n.B " << escaped(entry.term) << "\n" << escaped(entry.text) << "\n";
    }
}

} // namespace

std::string manualPage(const ManualText& text, const std::vector<OptionRow>& options) {
    std::ostringstream out;
    out << ".TH " << upper(escaped(text.program)) << " " << text.section << " \"" << text.date
        << "\" \"" << escaped(text.version) << "\" \"Games\"\n";
    out << ".SH NAME\n" << escaped(text.program) << " \\- " << escaped(text.summary) << "\n";
    out << ".SH SYNOPSIS\n.B " << escaped(text.program) << "\n[\\fIoptions\\fR]\n";
    out << ".SH DESCRIPTION\n";
    for (std::size_t i = 0; i < text.description.size(); ++i) {
        out << (i ? ".PP\n" : "") << escaped(text.description[i]) << "\n";
    }
    out << ".SH OPTIONS\n";
    for (const OptionRow& row : options) {
        out << ".TP\n.B " << escaped(row.name, true);
        if (!row.argument.empty()) {
            out << " \\fI" << escaped(row.argument, true) << "\\fR";
        }
        out << "\n" << escaped(row.help) << "\n";
    }
    tagged(out, "FILES", text.files);
    tagged(out, "ENVIRONMENT", text.environment);
    tagged(out, "\"EXIT STATUS\"", text.exitStatus);
    return out.str();
}

} // namespace platform
