#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// UTF-8 helpers for text that comes from files and may be malformed.
class Utf8Text {
public:
    // The text with every byte that does not belong to a well-formed UTF-8 sequence (stray
    // continuation bytes, cut sequences, overlong forms, surrogates, values past U+10FFFF)
    // replaced by U+FFFD, so that everything after it measures, breaks and draws.
    static std::string repaired(std::string_view text);
    // The offset just past the code point that starts at `offset` in well-formed text.
    static std::size_t nextCodePoint(std::string_view text, std::size_t offset);
};

} // namespace platform
