/*
 * Splits text into lines greedily: each line runs to the furthest break opportunity whose text
 * still fits the width, or to the first mandatory one. Trailing spaces and line ends are trimmed
 * before measuring and from the stored line. Breaks must come in ascending order and reach the end
 * of the text, since whatever follows the last one is not put on a line.
 */
#include "platform/render/TextWrapper.h"

#include "platform/render/Utf8Text.h"

namespace platform {

namespace {

// Spaces and line ends that may close a line and are not drawn there.
constexpr std::string_view kTrailing[] = {
    " ",
    "\t",
    "\n",
    "\r",
    "\v",
    "\f",
    "\xC2\x85",     // next line
    "\xE2\x80\xA8", // line separator
    "\xE2\x80\xA9", // paragraph separator
    "\xE3\x80\x80", // ideographic space
};

bool endsWithLineEnd(std::string_view text) {
    return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

} // namespace

std::string_view TextWrapper::trimEnd(std::string_view text) {
    bool trimmed = true;
    // Passes repeat until one removes nothing: for "a \n" the first takes the line feed and the
    // second the space it uncovered.
    while (trimmed && !text.empty()) {
        trimmed = false;
        for (std::string_view tail : kTrailing) {
            if (text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail) {
                text.remove_suffix(tail.size());
                trimmed = true;
            }
        }
    }
    return text;
}

TextWrapper::Result TextWrapper::wrap(std::string_view utf8,
                                      const std::vector<LineBreaker::Opportunity>& breaks,
                                      const Measure& measure, const Options& options) {
    Result result;
    // A width of zero or less means no limit, so only mandatory breaks end a line before the last
    // opportunity.
    const bool bounded = options.width > 0;
    auto fits = [&](std::string_view piece) {
        return !bounded || measure(trimEnd(piece)) <= options.width;
    };
    auto push = [&](std::string_view line) {
        std::string_view shown = trimEnd(line);
        if (bounded && !shown.empty() && measure(shown) > options.width) {
            result.tooWide = true;
        }
        result.lines.emplace_back(shown);
    };

    std::size_t start = 0;
    std::size_t next = 0; // the first opportunity after start
    while (start < utf8.size() && next < breaks.size()) {
        // Checked only while text remains, so text that exactly fills maxLines is not marked
        // truncated.
        if (result.lines.size() == options.maxLines) {
            result.truncated = true;
            return result;
        }
        std::size_t best = breaks.size();
        // With one unit per character, width 5 and "aa bb cc" broken at 3, 6 and 8, "aa bb" fits
        // without its space and the whole does not, so the line ends at offset 6.
        for (std::size_t j = next; j < breaks.size(); ++j) {
            if (!fits(utf8.substr(start, breaks[j].offset - start))) {
                break;
            }
            best = j;
            if (breaks[j].mandatory) {
                break;
            }
        }
        if (best == breaks.size() && options.cutLongWords) {
            // The next piece alone is too wide: as many of its characters as fit, at least one.
            std::size_t end = breaks[next].offset;
            std::size_t cut = Utf8Text::nextCodePoint(utf8, start);
            while (cut < end) {
                std::size_t longer = Utf8Text::nextCodePoint(utf8, cut);
                if (!fits(utf8.substr(start, longer - start))) {
                    break;
                }
                cut = longer;
            }
            // The break at next is still ahead, so it stays and the rest of the word may share a
            // line with what follows. A one-character piece has nothing to cut and goes on below.
            if (cut < end) {
                push(utf8.substr(start, cut - start));
                start = cut;
                continue;
            }
            best = next;
        }
        if (best == breaks.size()) {
            best = next; // stands alone, too wide
        }
        push(utf8.substr(start, breaks[best].offset - start));
        start = breaks[best].offset;
        next = best + 1;
    }
    // Empty text still gives one empty line, and "a\n" gives "a" and an empty line if maxLines
    // leaves room.
    if ((result.lines.empty() || endsWithLineEnd(utf8)) && result.lines.size() < options.maxLines) {
        result.lines.emplace_back();
    }
    return result;
}

} // namespace platform
