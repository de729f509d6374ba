/*
 * Writes journal texts to disk, whole, cut short or altered, and checks what JournalCheck::look()
 * makes of each: an offer to carry the battle on, a refusal with its reason, or nothing to offer.
 * The texts all start from one made-up record turned into lines by JournalLines, so no battle is
 * played. A journal that can be offered stays in place, while an unusable one must be gone from
 * its path afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Classes/journal/JournalCheck.h"
#include "Classes/journal/JournalLines.h"
#include "Classes/replay/BattleDigest.h"
#include "Classes/replay/ContentDigest.h"
#include "Classes/replay/GameVersion.h"
#include "harness/PackedContentFixture.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace {

// A journal of three seconds of level 2, with a touch in the middle of the last second.
ReplayRecord journalRecord() {
    ReplayRecord record;
    record.header.gameVersion = kGameVersion;
    record.header.contentDigest = BattleDigest::text(ContentDigest::current().value_or(0));
    record.header.level = 2;
    record.header.difficulty = 3;
    for (std::uint32_t frame = 0; frame < 180; ++frame) {
        // Each frame gets a digest of its own, so a lost or shifted frame shows: the last one, of
        // frame 179, is 0x1000 + 179 = 0x10b3.
        record.digests.push_back(0x1000 + frame);
    }
    ReplayInput touch;
    touch.frame = 150;
    touch.ids = {0};
    touch.points = {platform::Point(100, 200)};
    record.inputs.push_back(touch);
    record.wave = 4;
    return record;
}

class JournalCheckTest : public testing_support::PackedContentFixture {
protected:
    JournalCheckTest() : PackedContentFixture("data/modelData/LevelData1.plist") {}

    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // look() reads it. An earlier journal is overwritten.
    void write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    testing_support::TempDir folder;
    // Must be declared after `folder`: members are initialised in that order, and the path is made
    // from the folder.
    const std::string path = folder.file("battle-journal.jsonl");
};

TEST_F(JournalCheckTest, AWholeJournalIsOfferedWithItsLevelDifficultyAndWave) {
    write(JournalLines::of(journalRecord()));
    JournalOffer offer = JournalCheck::look(path);
    ASSERT_EQ(offer.state, JournalOffer::State::Ready);
    EXPECT_EQ(offer.record.header.level, 2);
    EXPECT_EQ(offer.record.header.difficulty, 3);
    EXPECT_EQ(offer.record.wave, 4);
    EXPECT_EQ(offer.record.digests.size(), 180u);
    // journalRecord() sets no end, so these two values are worked out from the digests while the
    // journal is read.
    EXPECT_EQ(offer.record.end.frames, 180u);
    EXPECT_EQ(offer.record.end.digest, 0x1000u + 179);
    EXPECT_EQ(offer.record.inputs, journalRecord().inputs);
    EXPECT_TRUE(std::filesystem::exists(path)) << "offered, not yet taken";
}

TEST_F(JournalCheckTest, ATornLastLineIsDroppedAndTheBattleGoesOnFromTheLineBefore) {
    const std::string whole = JournalLines::of(journalRecord());
    // Starts the search before the final newline, so it finds the one that ends the line before.
    // In "a\nbb\n", of length 5, it starts at 3, finds 1 and gives 2, where "bb" begins.
    const std::size_t lastLine = whole.rfind('\n', whole.size() - 2) + 1;
    // The last cut takes off only the newline: a line without one counts as torn even if its text
    // is complete. Each time the last 60 of the 180 digests are lost.
    for (std::size_t cut : {lastLine + 1, lastLine + 20, whole.size() - 1}) {
        write(whole.substr(0, cut));
        JournalOffer offer = JournalCheck::look(path);
        ASSERT_EQ(offer.state, JournalOffer::State::Ready) << "cut at " << cut;
        EXPECT_EQ(offer.record.digests.size(), 120u) << "the last whole line is the second's";
    }
}

TEST_F(JournalCheckTest, JournalsThatCannotBeCarriedOnAreSetAsideWithOneLogLine) {
    const std::string whole = JournalLines::of(journalRecord());
    auto replaced = [&whole](const std::string& from, const std::string& to) {
        std::string text = whole;
        // Changes the first match only. `from` must occur in the journal, or replace() throws
        // std::out_of_range.
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::string content = BattleDigest::text(ContentDigest::current().value_or(0));
    struct Case {
        const char* what;
        std::string text;
        JournalOffer::State state;
        ReplayReader::Refusal refusal;
        const char* aside; // the name it is moved to, or none (removed)
    };
    // The order matters: files set aside stay in the folder, so each one takes the next number.
    // The journal with only a header is removed and uses up no number, which is why ".corrupt.6"
    // follows ".corrupt.5". The finished recording's end line agrees with the record, 180 frames
    // and 0x10b3, so that being finished is all that rules it out.
    const std::vector<Case> cases = {
        {"another game version",
         replaced(std::string("\"game\":\"") + kGameVersion, "\"game\":\"0.0.1"),
         JournalOffer::State::Refused, ReplayReader::Refusal::OtherVersion, ".corrupt"},
        {"another content pack", replaced(content, "00c0ffee"), JournalOffer::State::Refused,
         ReplayReader::Refusal::OtherContent, ".corrupt.2"},
        {"a damaged line", replaced("\"first\":60", "\"first\":61"), JournalOffer::State::None,
         ReplayReader::Refusal::None, ".corrupt.3"},
        {"no JSON at all", std::string("\x01\x02garbage\n", 10), JournalOffer::State::None,
         ReplayReader::Refusal::None, ".corrupt.4"},
        {"a finished recording",
         whole + "{\"kind\":\"end\",\"frames\":180,\"digest\":\"000010b3\","
                 "\"result\":\"won\"}\n",
         JournalOffer::State::None, ReplayReader::Refusal::None, ".corrupt.5"},
        {"only the header", whole.substr(0, whole.find('\n') + 1), JournalOffer::State::None,
         ReplayReader::Refusal::None, nullptr},
        {"a torn header alone", whole.substr(0, 30), JournalOffer::State::None,
         ReplayReader::Refusal::None, ".corrupt.6"},
    };
    for (const Case& c : cases) {
        write(c.text);
        // A new capture for each case, so that the count below covers this one look() only.
        platform::LogCapture log;
        JournalOffer offer = JournalCheck::look(path);
        EXPECT_EQ(offer.state, c.state) << c.what;
        EXPECT_EQ(offer.refusal, c.refusal) << c.what;
        EXPECT_FALSE(std::filesystem::exists(path)) << c.what << ": never offered again";
        if (c.aside) {
            EXPECT_TRUE(std::filesystem::exists(path + c.aside)) << c.what;
        }
        EXPECT_EQ(log.lines().size(), 1u) << c.what;
    }
    EXPECT_EQ(JournalCheck::look(path).state, JournalOffer::State::None) << "none there";
}

} // namespace
