#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace platform {

// Where a line of text may end, by the Unicode line-breaking rules (UAX #14) as ICU's line
// break iterator knows them, for any language: no line starts with closing punctuation
// (。，、！？）」) or ends with opening punctuation (（「), words of spaced scripts stay whole,
// and scripts written without spaces may break between their characters.
class LineBreaker {
public:
    struct Opportunity {
        std::size_t offset; // bytes: a line may end just before this offset
        bool mandatory;     // a line must end here (after a line feed, for instance)
    };

    // The opportunities of well-formed UTF-8 text in increasing order, the end of the text
    // last (none for empty text). Spaces before an opportunity belong to the line that ends
    // there.
    static std::vector<Opportunity> opportunities(std::string_view utf8);
};

} // namespace platform
