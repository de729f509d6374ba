/*
 * Scans a pattern once from left to right; fill and places must agree on what a place is, so that
 * the count predicts how many texts fill uses.
 */
#include "Classes/lang/TextPattern.h"

// With {"5"}, "100%% of %s" becomes "100% of 5".
std::string TextPattern::fill(std::string_view pattern, const std::vector<std::string>& texts) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size()) {
            if (pattern[i + 1] == 's') {
                if (next < texts.size()) {
                    out += texts[next];
                }
                ++next;
                ++i;
                continue;
            }
            if (pattern[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

int TextPattern::places(std::string_view pattern) {
    int count = 0;
    for (std::size_t i = 0; i + 1 < pattern.size(); ++i) {
        if (pattern[i] == '%') {
            count += pattern[i + 1] == 's' ? 1 : 0;
            // Skipping the second character keeps "%%s" from counting as a place.
            ++i;
        }
    }
    return count;
}
