#include "platform/render/LineBreaker.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/utext.h>

#include <climits>
#include <memory>

#include "platform/core/Log.h"

namespace platform {

namespace {

// Made once: building an iterator loads and compiles the rules. The root locale keeps the
// rules the same for every language.
icu::BreakIterator* lineIterator() {
    static std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) {
            log("LineBreaker: no line break rules: %s", u_errorName(status));
            made.reset();
        }
        return made;
    }();
    return iterator.get();
}

} // namespace

std::vector<LineBreaker::Opportunity> LineBreaker::opportunities(std::string_view utf8) {
    std::vector<Opportunity> found;
    if (utf8.empty()) {
        return found;
    }
    icu::BreakIterator* iterator = lineIterator();
    if (!iterator || utf8.size() > std::size_t(INT32_MAX)) {
        found.push_back({utf8.size(), true}); // the whole text is one piece
        return found;
    }
    UErrorCode status = U_ZERO_ERROR;
    UText* text = utext_openUTF8(nullptr, utf8.data(), int64_t(utf8.size()), &status);
    iterator->setText(text, status);
    if (U_FAILURE(status)) {
        log("LineBreaker: cannot read the text: %s", u_errorName(status));
        utext_close(text);
        found.push_back({utf8.size(), true});
        return found;
    }
    for (int32_t at = iterator->next(); at != icu::BreakIterator::DONE; at = iterator->next()) {
        int32_t rule = iterator->getRuleStatus();
        found.push_back({std::size_t(at), rule >= UBRK_LINE_HARD && rule < UBRK_LINE_HARD_LIMIT});
    }
    // The iterator keeps a view of the text: leave it on a text that outlives this call.
    UText empty = UTEXT_INITIALIZER;
    utext_openUTF8(&empty, "", 0, &status);
    iterator->setText(&empty, status);
    utext_close(&empty);
    utext_close(text);
    return found;
}

} // namespace platform
