#pragma once

#include <string>
#include <string_view>

#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"

namespace platform {

// A reference-counted UTF-8 string, the value type of every definition record. Its readers
// are the value forms the content files use; none of them fails, malformed text reads 0.
class String : public Ref {
public:
    static String* create(std::string_view text);
    static String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

    const std::string& getString() const { return text_; }
    const char* getCString() const { return text_.c_str(); }
    std::size_t length() const { return text_.size(); }
    bool isEqual(const String* other) const { return other && other->text_ == text_; }

    int intValue() const { return parseInt(text_); }
    double doubleValue() const { return parseDouble(text_); }
    float floatValue() const;
    bool boolValue() const { return parseFlag(text_); }
    Point pointValue() const { return parsePoint(text_); }

    // Integer: the leading decimal integer (blanks and a sign allowed before it, clamped to the
    // int range); 0 when the text does not start with one.
    static int parseInt(std::string_view text);
    // Decimal: the leading decimal number, fraction and exponent allowed, as the C library
    // reads it; 0 when there is none. Overflow clamps to the largest finite double.
    static double parseDouble(std::string_view text);
    // Flag: false for "", "0" and "false"; true otherwise.
    static bool parseFlag(std::string_view text);
    // Point: "{x,y}" with two decimals, each saturating at the float range; (0, 0) when the
    // text is not of that shape.
    static Point parsePoint(std::string_view text);

private:
    String() = default;
    std::string text_;
};

} // namespace platform
