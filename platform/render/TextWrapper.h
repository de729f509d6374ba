#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/LineBreaker.h"

namespace platform {

// Fills lines greedily: each line takes as much of the text as fits a width, ending only where
// the line-breaking rules allow, and a mandatory break always ends it. It knows nothing of
// fonts or languages: a measure answers how wide a piece of text is.
class TextWrapper {
public:
    using Measure = std::function<float(std::string_view)>;

    struct Options {
        float width = 0; // 0 or less: lines end only at mandatory breaks
        // Cut a piece that is wider than the width on its own between its characters; without
        // it such a piece stands alone on a line that is too wide.
        bool cutLongWords = false;
        std::size_t maxLines = std::numeric_limits<std::size_t>::max();
    };

    struct Result {
        std::vector<std::string> lines; // without their trailing spaces and line ends
        bool tooWide = false;           // a line is wider than the width
        bool truncated = false;         // text was left over after maxLines
    };

    // Well-formed UTF-8 text with its break opportunities (LineBreaker). Empty text is one
    // empty line, and so is the end of a text that ends with a line end.
    static Result wrap(std::string_view utf8, const std::vector<LineBreaker::Opportunity>& breaks,
                       const Measure& measure, const Options& options);
    // The text without the spaces and line ends at its end.
    static std::string_view trimEnd(std::string_view text);
};

} // namespace platform
