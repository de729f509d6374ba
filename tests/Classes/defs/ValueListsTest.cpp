/*
 * Checks how delimited content text becomes lists and numbers, from the plain splitter up to the
 * enemy groups of a wave. The helpers flatten what the code under test returns into standard
 * vectors and a plain struct, so a whole result compares in one expectation. Wave text is cut at
 * "|" into waves and at "," into groups; a group is then cut at "-" into id, count and level.
 * Lists and strings made on the way stay usable through a test body, because the shared
 * autorelease pool is drained in the teardown.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Classes/defs/KoResolveArray.h"
#include "Classes/defs/StringHelper.h"
#include "Classes/defs/WaveGroup.h"
#include "platform/core/AutoreleasePool.h"

using platform::Array;
using platform::String;
using Strings = std::vector<std::string>;

namespace {

// Both texts come in by value, so callers can pass literals while the splitter gets named strings
// to work on.
Strings split(std::string text, std::string delimiter) {
    Strings out;
    StringHelper::split(text, delimiter, &out);
    return out;
}

Strings texts(Array* array) {
    Strings out;
    for (std::size_t i = 0; i < array->count(); ++i) {
        out.push_back(array->objectAs<String>(i)->getString());
    }
    return out;
}

// Outer entries are waves and inner ones the group texts, still unread: "1-10-1,2-5-0|3-8-2" gives
// two waves, of two groups and one group.
std::vector<Strings> waves(const char* text) {
    std::vector<Strings> out;
    Array* table = KoResolveArray::createEnemy(String::create(text));
    for (std::size_t i = 0; i < table->count(); ++i) {
        out.push_back(texts(table->objectAs<Array>(i)));
    }
    return out;
}

// A group's three fields as the enemy factory reads them.
struct Group {
    int id;
    int count;
    float level;
    bool operator==(const Group&) const = default;
};

// The group as the enemy factory and the content check read it; (-1, -1, -1) when refused.
Group readGroup(const std::string& text) {
    std::string fault;
    std::optional<WaveGroup> group = WaveGroup::read(text, fault);
    if (!group) {
        // Stands for a refusal. A "-" in the text is a delimiter, so no group can spell a negative
        // field and be mistaken for it.
        return {-1, -1, -1};
    }
    // An accepted group must leave the fault text untouched; callers tell the outcomes apart by
    // the optional, not by the text.
    EXPECT_EQ(fault, "");
    return {group->enemyId, group->count, group->level};
}

class ValueLists : public ::testing::Test {
protected:
    void TearDown() override { platform::AutoreleasePool::shared().drain(); }
};

} // namespace

TEST_F(ValueLists, SplitKeepsEveryPieceBetweenDelimiters) {
    struct Case {
        const char* text;
        const char* delimiter;
        Strings expected;
    };
    // Empty pieces are kept at the front, in the middle and at the end, since later readers go by
    // position: dropping one would shift the fields after it.
    for (const Case& c : {
             Case{"AttPower|*|1.2", "|", {"AttPower", "*", "1.2"}},
             Case{"", ",", {""}},
             Case{"abc", ",", {"abc"}},
             Case{",a,", ",", {"", "a", ""}},
             Case{"a,,b", ",", {"a", "", "b"}},
             Case{" a , b ", ",", {" a ", " b "}},
             Case{"1--5-1", "-", {"1", "", "5", "1"}},
             // A longer delimiter is cut out whole.
             Case{"a::b::", "::", {"a", "b", ""}},
             // An empty delimiter cuts nothing.
             Case{"ab", "", {"ab"}},
         }) {
        EXPECT_EQ(split(c.text, c.delimiter), c.expected) << c.text;
    }
}

TEST_F(ValueLists, SplitAppendsToWhatIsAlreadyThere) {
    Strings out = {"kept"};
    std::string text = "x-y";
    std::string dash = "-";
    // The output list is added to and not cleared, so a caller that reuses a list has to empty it
    // first.
    StringHelper::split(text, dash, &out);
    EXPECT_EQ(out, (Strings{"kept", "x", "y"}));
    EXPECT_EQ(text, "x-y");
}

TEST_F(ValueLists, ItemReadersAnswerNothingPastTheEnd) {
    Strings list = {"1.5", "abc", " -2e1x"};
    EXPECT_STREQ(StringHelper::indexValue(0, list), "1.5");
    EXPECT_STREQ(StringHelper::indexValue(2, list), " -2e1x");
    EXPECT_EQ(StringHelper::indexValue(3, list), nullptr);
    EXPECT_EQ(StringHelper::indexValue(-1, list), nullptr);

    EXPECT_FLOAT_EQ(StringHelper::indexFloatValue(0, list), 1.5f);
    EXPECT_FLOAT_EQ(StringHelper::indexFloatValue(1, list), 0);
    // Leading blanks are skipped, the exponent counts and reading stops at the "x": -2 x 10 = -20.
    EXPECT_FLOAT_EQ(StringHelper::indexFloatValue(2, list), -20);
    EXPECT_FLOAT_EQ(StringHelper::indexFloatValue(3, list), 0);
    EXPECT_FLOAT_EQ(StringHelper::indexFloatValue(-1, list), 0);
}

TEST_F(ValueLists, WaveTables) {
    struct Case {
        const char* enemys;
        std::vector<Strings> expected;
    };
    for (const Case& c : {
             // Empty waves and groups survive as empty texts. A trailing "|" thus makes one more
             // wave, holding a single empty group.
             Case{"1-10-1,2-5-0|3-8-2", {{"1-10-1", "2-5-0"}, {"3-8-2"}}},
             Case{"4-6-1", {{"4-6-1"}}},
             Case{"1-1-1|2-2-2|3-3-3", {{"1-1-1"}, {"2-2-2"}, {"3-3-3"}}},
             Case{"1-10-1|", {{"1-10-1"}, {""}}},
             Case{"1-10-1,,2-5-1", {{"1-10-1", "", "2-5-1"}}},
             Case{"", {{""}}},
         }) {
        EXPECT_EQ(waves(c.enemys), c.expected) << c.enemys;
    }
    // A level record without "Enemys" splits like an empty text.
    Array* none = KoResolveArray::createEnemy(nullptr);
    ASSERT_EQ(none->count(), 1u);
    EXPECT_EQ(texts(none->objectAs<Array>(0)), Strings{""});
}

TEST_F(ValueLists, GroupFields) {
    struct Case {
        const char* group;
        Group expected;
    };
    // Missing or empty fields read 0, fractions of id and count are cut off, and fields after the
    // third are ignored. In "1--5-1" the pieces are "1", "", "5", "1", so the count is 0 and the
    // level 5, not a count of -5.
    for (const Case& c : {
             Case{"1-10-1", {1, 10, 1}},
             Case{"2-5-0", {2, 5, 0}},
             Case{"2-3", {2, 3, 0}},
             Case{"1.9-2.5-1", {1, 2, 1}},
             Case{"1-10-1-9", {1, 10, 1}},
             Case{"1", {1, 0, 0}},
             Case{"", {0, 0, 0}},
             Case{"1--5-1", {1, 0, 5}},
         }) {
        EXPECT_EQ(readGroup(c.group), c.expected) << c.group;
    }
}

TEST_F(ValueLists, GroupsWhoseIdOrCountDoesNotFitAreRefused) {
    struct Case {
        const char* group;
        const char* fault; // empty: accepted
    };
    // The id may go up to 2147483647, the largest 32-bit int. The count is cut to a whole number
    // before it meets its limit, so 1000.9 passes as 1000 while 1001 is refused.
    for (const Case& c : {
             Case{"2147483647-1", ""},
             Case{"2147483648-1", "enemy id of \"2147483648-1\" is not an enemy id"},
             Case{"3e10-1-1", "enemy id of \"3e10-1-1\" is not an enemy id"},
             Case{"1e400-1", "enemy id of \"1e400-1\" is not an enemy id"},
             Case{"1-1000", ""},
             Case{"1-1000.9-2", ""},
             Case{"1-1001", "count of \"1-1001\" is above 1000"},
             Case{"1-10000-1", "count of \"1-10000-1\" is above 1000"},
             Case{"1-3e10", "count of \"1-3e10\" is above 1000"},
         }) {
        std::string fault;
        std::optional<WaveGroup> group = WaveGroup::read(c.group, fault);
        // An empty expected fault starts with the terminating zero, so this asks for a value
        // exactly when no fault is expected.
        EXPECT_EQ(group.has_value(), *c.fault == 0) << c.group;
        EXPECT_EQ(fault, c.fault) << c.group;
    }
    EXPECT_EQ(readGroup("2147483647-1000-2"), (Group{2147483647, 1000, 2}));
}

TEST_F(ValueLists, SkillRulesAndWavesAreFreshStrings) {
    EXPECT_EQ(texts(KoResolveArray::towerSplit(String::create("AttPower|*|1.2"))),
              (Strings{"AttPower", "*", "1.2"}));
    EXPECT_EQ(texts(KoResolveArray::towerSplit(String::create("AttPower|*"))),
              (Strings{"AttPower", "*"}));
    EXPECT_EQ(texts(KoResolveArray::towerSplit(String::create("AttPower|*|1.2|x"))).size(), 4u);

    String* wave = String::create("1-10-1");
    Array* groups = KoResolveArray::enemySplit(wave);
    ASSERT_EQ(groups->count(), 1u);
    // Even with nothing to cut, the single piece is a new object, so the list does not share the
    // caller's string.
    EXPECT_NE(groups->objectAtIndex(0), wave);
    EXPECT_EQ(texts(groups), Strings{"1-10-1"});
}
