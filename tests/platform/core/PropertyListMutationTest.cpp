/*
 * Feeds thousands of damaged copies of one property list to the parser and checks that each is
 * either refused with a single log line or read into a stable dictionary. A builder writes the
 * intact text, a seeded mutator damages a fresh copy of it each round, and the test parses the
 * result. Accepted dictionaries are written out, parsed again and compared as text dumps. Objects
 * made in a round are let go by draining the autorelease pool at its end.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/core/AutoreleasePool.h"
#include "platform/core/Dictionary.h"
#include "platform/core/Log.h"
#include "platform/core/PropertyList.h"
#include "platform/core/String.h"
#include "support/ValueDump.h"

using namespace platform;
using testing_support::dumpValue;

namespace {

// A tower definition as an editor writes it, with a few nested values and every scalar kind.
std::string towerDefinition() {
    // These 24 keys and the six appended below (IsSky, Levels, Rate, Built, Icon and Frames) make
    // the 30 entries the test expects.
    const char* keys[] = {"TowerName",    "AttDef",          "CreateTime", "SaleRotePrice",
                          "Name",         "DescText",        "LevelPrice", "SkillRote",
                          "UpLevelPrice", "AttackRangeRote", "AttTime",    "AttackRange",
                          "EnemySpeed",   "AttFreqRote",     "CurrLevel",  "AttTarget",
                          "AttPowerRote", "AttPower",        "AttFreq",    "Note1",
                          "Note2",        "Note3",           "Note4",      "Note5"};
    std::string body;
    int n = 0;
    for (const char* key : keys) {
        // For n = 2 the value is "14.5 &amp; 破甲", so damage can also hit an entity or split a
        // multi-byte character.
        body += std::string("\t<key>") + key + "</key>\n\t<string>" + std::to_string(n * 7) +
                ".5 &amp; 破甲</string>\n";
        ++n;
    }
    body += "\t<key>IsSky</key>\n\t<true/>\n\t<key>Levels</key>\n\t<integer>3</integer>\n"
            "\t<key>Rate</key>\n\t<real>0.65</real>\n\t<key>Built</key>\n"
            "\t<date>2013-05-01T12:00:00Z</date>\n\t<key>Icon</key>\n\t<data>SGVsbG8=</data>\n"
            "\t<key>Frames</key>\n\t<array>\n\t\t<string>a.png</string>\n\t\t<dict>\n"
            "\t\t\t<key>x</key>\n\t\t\t<string><![CDATA[<raw>]]></string>\n\t\t</dict>\n"
            "\t</array>\n";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist>\n"
           "<plist version=\"1.0\">\n<dict>\n" +
           body + "</dict>\n</plist>\n";
}

class Mutator {
public:
    explicit Mutator(const std::string& original) : original_(original) {}

    // The round picks the kind of damage, for example 7 % 6 = 1 cuts the text short, while the
    // engine picks the place. Engine state carries over between calls, so repeating one round
    // alone needs all the earlier rounds run first.
    std::string mutate(int round) {
        std::string text = original_;
        switch (round % 6) {
        case 0: // flip a few bits
            // Gives one to three flips. The same bit can be drawn twice, which undoes the first
            // flip.
            for (int i = 0, flips = 1 + pick(3); i < flips; ++i) {
                text[pick(text.size())] ^= static_cast<char>(1 << pick(8));
            }
            break;
        case 1: // cut short
            // The new length is always below the old one, so at least one byte goes, and the text
            // may become empty.
            text.resize(pick(text.size()));
            break;
        case 2: { // duplicate a span somewhere else
            std::size_t from = pick(text.size());
            // Takes 1 to 200 bytes, fewer near the end, where substr stops. The span is copied
            // before the insertion, so the target may lie inside it.
            std::string span = text.substr(from, 1 + pick(200));
            text.insert(pick(text.size()), span);
            break;
        }
        case 3: // a stray '<'
            text.insert(pick(text.size()), "<");
            break;
        case 4: { // a markup fragment
            // Mixes unbalanced tags, an entity without its semicolon, a reference to character
            // zero and two bytes that never occur in valid UTF-8.
            static const char* fragments[] = {
                "<dict>",    "</dict>",       "<key>", "</key>", "<array>",
                "</string>", "<!DOCTYPE x [", "&amp",  "]]>",    "<![CDATA[",
                "<?",        "\xff\xfe",      "&#0;"};
            text.insert(pick(text.size()), fragments[pick(std::size(fragments))]);
            break;
        }
        default: // drop a span
            text.erase(pick(text.size()), 1 + pick(120));
            break;
        }
        return text;
    }

private:
    std::size_t pick(std::size_t bound) {
        // A bound of zero is caught first, because bound - 1 would wrap round to the largest
        // size_t.
        return bound == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, bound - 1)(engine_);
    }

    std::string original_;
    // The fixed seed repeats the same damage on every run with one standard library; another
    // library's distribution may map the numbers differently.
    std::mt19937 engine_{20130501};
};

} // namespace

// Damaged files never crash the reader: each one is refused with one log line or read as a
// dictionary that writes back and reads again unchanged.
TEST(PropertyListMutation, DamagedDefinitionsAreRefusedOrReadConsistently) {
    const std::string original = towerDefinition();
    // The intact text must parse first, or refusals below would say nothing about the damage. This
    // pointer is not used once the loop begins to drain the pool.
    Dictionary* pristine = PropertyList::parseDictionary(original, "tower");
    ASSERT_NE(pristine, nullptr);
    ASSERT_EQ(pristine->count(), 30u);

    Mutator mutator(original);
    int accepted = 0;
    int refused = 0;
    // 4000 rounds give each of the six kinds at least 666 turns.
    for (int round = 0; round < 4000; ++round) {
        std::string text = mutator.mutate(round);
        // A new capture each round, so a line logged earlier cannot be counted against this one.
        LogCapture capture;
        Dictionary* read = PropertyList::parseDictionary(text, "mutant");
        if (!read) {
            ++refused;
            ASSERT_EQ(capture.lines().size(), 1u) << "round " << round;
        } else {
            ++accepted;
            // Going through Ref makes the cast check the object's real type; casting directly from
            // Dictionary would check nothing.
            ASSERT_NE(dynamic_cast<Dictionary*>(static_cast<Ref*>(read)), nullptr);
            ASSERT_TRUE(capture.lines().empty()) << "round " << round;
            Dictionary* again =
                PropertyList::parseDictionary(PropertyList::serialize(*read), "again");
            ASSERT_NE(again, nullptr) << "round " << round;
            // The dumps compare contents, since the two dictionaries are separate objects.
            ASSERT_EQ(dumpValue(again), dumpValue(read)) << "round " << round;
        }
        // Without this, the objects of all the rounds would pile up until the test ends.
        AutoreleasePool::shared().drain();
    }
    // Both outcomes occur, so the mutations do reach the reader's checks.
    EXPECT_GT(accepted, 100);
    EXPECT_GT(refused, 100);
}
