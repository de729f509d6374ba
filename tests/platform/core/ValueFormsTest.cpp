/*
 * Tables of texts with the values that String must parse from them. Numbers take the longest valid
 * start after leading blanks, give 0 if there is none and stop at the limits of their type. A
 * point is all or nothing: a malformed one gives the default Point.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>

#include "platform/core/AutoreleasePool.h"
#include "platform/core/String.h"

using platform::Point;
using platform::String;

TEST(ValueForms, Integer) {
    struct Case {
        const char* text;
        int expected;
    };
    // "3.9" ends at the dot and gives 3 without rounding; the twenty-digit values do not fit an
    // int and stop at its limits.
    for (Case c : {Case{"42", 42},
                   {"  -7", -7},
                   {"+3", 3},
                   {"12abc", 12},
                   {"3.9", 3},
                   {"abc", 0},
                   {"", 0},
                   {"-", 0},
                   {"99999999999999999999", INT_MAX},
                   {"-99999999999999999999", INT_MIN}}) {
        EXPECT_EQ(String::parseInt(c.text), c.expected) << c.text;
    }
}

TEST(ValueForms, Decimal) {
    struct Case {
        const char* text;
        double expected;
    };
    // "2e" gives 2 because an exponent without digits is not part of the number, and "0x10" ends
    // at the x. Unlike strtod, this parser accepts no hexadecimal, infinity or NaN.
    for (Case c : {Case{"1.5", 1.5},
                   {" -0.25x", -0.25},
                   {".5", 0.5},
                   {"2e3", 2000},
                   {"2e", 2},
                   {"7.", 7},
                   {"abc", 0},
                   {"", 0},
                   {"0x10", 0},
                   {"inf", 0},
                   {"nan", 0},
                   {"1e999", DBL_MAX}}) {
        EXPECT_DOUBLE_EQ(String::parseDouble(c.text), c.expected) << c.text;
    }
    // DBL_MAX is still too large for a float, so floatValue() needs a limit of its own.
    EXPECT_EQ(String::create("1e999")->floatValue(), FLT_MAX);
    platform::AutoreleasePool::shared().drain();
}

TEST(ValueForms, Flag) {
    for (const char* falseText : {"", "0", "false"}) {
        EXPECT_FALSE(String::parseFlag(falseText)) << falseText;
    }
    // The false texts match exactly, so a capital letter or a leading blank already makes the flag
    // true.
    for (const char* trueText : {"1", "true", "yes", "False", " 0"}) {
        EXPECT_TRUE(String::parseFlag(trueText)) << trueText;
    }
}

TEST(ValueForms, Point) {
    EXPECT_EQ(String::parsePoint("{12,5}"), Point(12, 5));
    EXPECT_EQ(String::parsePoint("{ -1.5 , 2.25 }"), Point(-1.5f, 2.25f));
    EXPECT_EQ(String::parsePoint("12,5"), Point());
    EXPECT_EQ(String::parsePoint("{12}"), Point());
    EXPECT_EQ(String::parsePoint(""), Point());
    // Beyond the float range (no float to convert to) the values saturate.
    EXPECT_EQ(String::parsePoint("{3,-1e39}"), Point(3, -FLT_MAX));
    EXPECT_EQ(String::parsePoint("{1e300,0}"), Point(FLT_MAX, 0));
}
