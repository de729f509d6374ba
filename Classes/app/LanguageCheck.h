#pragma once

#include <string>
#include <vector>

// Proves every language complete: its catalogue reads, holds a text for every id of the code
// (ui_text) and of the definition files (ContentText) with the same "%s" places as the Chinese,
// and in Chinese the very texts of the code and the files; every picture with words has its
// copy in each language but Chinese; every text stands in its box at full size and draws
// with the shipped font's own glyphs, in each language. Appends one line per fault.
class LanguageCheck {
public:
    static void run(const std::vector<std::string>& localizedPictures,
                    std::vector<std::string>& faults);
};
