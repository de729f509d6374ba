/*
 * Creates autoreleased strings and reads numbers, flags and points from text. The parsers accept
 * whatever valid start they find and ignore the rest, so "12px" reads 12 and text without a number
 * reads 0. Values too large for the result type are held at its limit. The floating-point and
 * point forms share readDecimal, while parseInt does its own digit loop.
 */
#include "platform/core/String.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

bool isBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads a decimal number at the start of `text` into `value`; answers how many characters it
// took (0 when there is no number). Only decimal notation: no hex, "inf" or "nan".
std::size_t readDecimal(std::string_view text, double& value) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) {
        ++i;
    }
    std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    // Needed because a sign or a dot alone is not a number: ".5" and "5." are accepted, "-." is
    // not.
    bool digits = false;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            digits = true;
        }
    }
    if (!digits) {
        value = 0;
        return 0;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // Looks ahead without moving `i`, so an exponent counts only if it has digits: "2e+3"
        // takes 4 characters, while "2e" reads 2 and takes 1.
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j])) {
                ++j;
            }
            i = j;
        }
    }
    // strtod needs terminated text, which a view does not promise.
    std::string number(text.substr(start, i - start));
    value = std::strtod(number.c_str(), nullptr);
    if (std::isinf(value)) {
        value = value > 0 ? DBL_MAX : -DBL_MAX;
    }
    return i;
}

} // namespace

String* String::create(std::string_view text) {
    auto* string = new String();
    string->text_ = std::string(text);
    string->autorelease();
    return string;
}

String* String::createWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // The measuring pass uses up its argument list, so it gets a copy and `args` stays fresh for
    // the second pass.
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    // A negative length reports a formatting error, which ends as an empty string.
    if (length > 0) {
        // One extra character makes room for the terminator vsnprintf writes; the second resize
        // cuts it off again.
        text.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<std::size_t>(length));
    }
    va_end(args);
    return create(text);
}

int String::parseInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        // Holding the value at 2147483648 keeps long inputs from overflowing. It is one above
        // INT_MAX so that "-2147483648" still comes out exactly.
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > INT_MAX) {
        return INT_MAX;
    }
    return static_cast<int>(value);
}

float String::floatValue() const {
    double value = parseDouble(text_);
    if (value > FLT_MAX) {
        return FLT_MAX;
    }
    if (value < -FLT_MAX) {
        return -FLT_MAX;
    }
    return static_cast<float>(value);
}

double String::parseDouble(std::string_view text) {
    double value = 0;
    readDecimal(text, value);
    return value;
}

bool String::parseFlag(std::string_view text) {
    // Comparison is exact, so "no", "False" and " 0" all read as true.
    return !(text.empty() || text == "0" || text == "false");
}

Point String::parsePoint(std::string_view text) {
    // Each search starts at the previous mark, which enforces the order brace, comma, brace:
    // "{3,4.5}" gives (3, 4.5) and "3,4" gives (0, 0).
    std::size_t open = text.find('{');
    std::size_t comma = text.find(',', open == std::string_view::npos ? 0 : open);
    std::size_t close = text.find('}', comma == std::string_view::npos ? 0 : comma);
    if (open == std::string_view::npos || comma == std::string_view::npos ||
        close == std::string_view::npos) {
        return {};
    }
    double x = 0;
    double y = 0;
    // A part without a number leaves 0, so "{,5}" gives (0, 5).
    readDecimal(text.substr(open + 1, comma - open - 1), x);
    readDecimal(text.substr(comma + 1, close - comma - 1), y);
    // A double beyond the float range has no float to become: it saturates, as floatValue does.
    auto toFloat = [](double value) {
        return static_cast<float>(std::clamp(value, double(-FLT_MAX), double(FLT_MAX)));
    };
    return {toFloat(x), toFloat(y)};
}

} // namespace platform
