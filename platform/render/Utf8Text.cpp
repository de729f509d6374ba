/*
 * Checks and steps through UTF-8 by lead and continuation bytes. Repair decodes each sequence in
 * full, then copies it or puts a replacement character in its place; stepping only skips
 * continuation bytes, so it relies on text that is already well formed.
 */
#include "platform/render/Utf8Text.h"

namespace platform {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed sequence at the start of text, or 0.
std::size_t sequenceLength(std::string_view text) {
    // Reads the first byte unchecked, so text must not be empty; the loop in repaired ensures
    // that.
    auto byte = static_cast<unsigned char>(text[0]);
    if (byte < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    char32_t value = 0;
    if ((byte & 0xE0) == 0xC0) {
        length = 2;
        value = byte & 0x1F;
    } else if ((byte & 0xF0) == 0xE0) {
        length = 3;
        value = byte & 0x0F;
    } else if ((byte & 0xF8) == 0xF0) {
        length = 4;
        value = byte & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        auto next = static_cast<unsigned char>(text[k]);
        if (!isContinuation(next)) {
            return 0;
        }
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    // Indexed by length, the least value that needs that many bytes: C0 80 decodes to 0, below
    // 0x80, and is refused.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    bool overlong = value < kSmallest[length];
    bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    return overlong || surrogate || value > 0x10FFFF ? 0 : length;
}

} // namespace

std::string Utf8Text::repaired(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t length = sequenceLength(text.substr(i));
        if (length == 0) {
            out += kReplacement;
            // Moving on by one byte keeps whatever follows a cut sequence: E2 82 41 becomes two
            // replacements and then the 41.
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

std::size_t Utf8Text::nextCodePoint(std::string_view text, std::size_t offset) {
    std::size_t next = offset + 1;
    while (next < text.size() && isContinuation(static_cast<unsigned char>(text[next]))) {
        ++next;
    }
    return next < text.size() ? next : text.size();
}

} // namespace platform
