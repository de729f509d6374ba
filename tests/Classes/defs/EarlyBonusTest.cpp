#include <gtest/gtest.h>

#include "Classes/defs/EarlyBonus.h"
#include "platform/core/Log.h"
#include "platform/core/String.h"

namespace {

// A missing key is the content's way of leaving the bonus off: nothing is said. A value that
// is negative or no number at all reads 0, said in one line.
TEST(EarlyBonusTest, ReadsAWholeAmountAndZeroForAnythingElse) {
    struct Case {
        const char* text; // null: the key is missing
        int expected;
        bool logged;
    };
    const Case cases[] = {
        {nullptr, 0, false}, {"0", 0, false},
        {"3", 3, false},     {"7.9", 7, false},
        {" 12", 12, false},  {"-2", 0, true},
        {"abc", 0, true},    {"", 0, true},
        {"1e99", 1, false},  {"99999999999", 2147483647, false},
    };
    for (const Case& c : cases) {
        platform::LogCapture log;
        platform::String* text = c.text ? platform::String::create(c.text) : nullptr;
        EXPECT_EQ(EarlyBonus::read(text), c.expected) << (c.text ? c.text : "(missing)");
        EXPECT_EQ(log.lines().size(), c.logged ? 1u : 0u) << (c.text ? c.text : "(missing)");
    }
}

} // namespace
