#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/defs/KoResolveArray.h"
#include "Classes/defs/StringHelper.h"
#include "platform/core/AutoreleasePool.h"

using platform::Array;
using platform::String;
using Strings = std::vector<std::string>;

namespace {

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

Group readGroup(const std::string& text) {
    Strings fields = split(text, "-");
    return {static_cast<int>(StringHelper::indexFloatValue(0, fields)),
            static_cast<int>(StringHelper::indexFloatValue(1, fields)),
            StringHelper::indexFloatValue(2, fields)};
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

TEST_F(ValueLists, SkillRulesAndWavesAreFreshStrings) {
    EXPECT_EQ(texts(KoResolveArray::towerSplit(String::create("AttPower|*|1.2"))),
              (Strings{"AttPower", "*", "1.2"}));
    EXPECT_EQ(texts(KoResolveArray::towerSplit(String::create("AttPower|*"))),
              (Strings{"AttPower", "*"}));
    EXPECT_EQ(texts(KoResolveArray::towerSplit(String::create("AttPower|*|1.2|x"))).size(), 4u);

    String* wave = String::create("1-10-1");
    Array* groups = KoResolveArray::enemySplit(wave);
    ASSERT_EQ(groups->count(), 1u);
    EXPECT_NE(groups->objectAtIndex(0), wave);
    EXPECT_EQ(texts(groups), Strings{"1-10-1"});
}
