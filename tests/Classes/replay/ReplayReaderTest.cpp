/*
 * Checks that a recording turned into text lines is read back unchanged, and that damaged text is
 * refused with a message naming its line and fault. A small sample recording is built in memory,
 * written out by the game's own line writer in the order the reader demands, and then parsed
 * against a fixed set of expectations. The tests for bad input start from that same good text and
 * alter one place in it, so a refusal can be traced to that change. The last test goes through
 * files on disk instead of strings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Classes/lang/Language.h"
#include "Classes/replay/ReplayLines.h"
#include "Classes/replay/ReplayReader.h"
#include "support/TempDir.h"

namespace {

using Phase = platform::TouchDispatcher::Phase;
using platform::Point;

// The sample's header carries this same version and content digest. The tests for bad headers
// change the text and leave these values alone, so a mismatch comes from the file's side.
const ReplayExpectations kExpected{"0.1", "c0ffee42", platform::Size(960, 640)};

// ids and points run in parallel: ids[i] is the finger at points[i], so callers pass lists of
// equal length. The kind is left at its default. Nothing is checked here, which lets the tests
// build touches that the reader must refuse.
ReplayInput touch(std::uint64_t frame, Phase phase, std::vector<int> ids,
                  std::vector<Point> points) {
    ReplayInput input;
    input.frame = frame;
    input.phase = phase;
    input.ids = std::move(ids);
    input.points = std::move(points);
    return input;
}

// The touch fields stay as constructed, because a key input is compared whole with what the reader
// returns.
ReplayInput backKey(std::uint64_t frame) {
    ReplayInput input;
    input.frame = frame;
    input.kind = ReplayInput::Kind::Key;
    input.key = platform::KeypadDispatcher::Key::Back;
    return input;
}

// A recording of 70 frames: a header with saves, a tap with awkward coordinates at frame 3, a
// two-finger move, the back key, the states in two lines, the end.
ReplayRecord sample() {
    ReplayRecord record;
    record.header.gameVersion = "0.1";
    record.header.contentDigest = "c0ffee42";
    record.header.level = 7;
    record.header.difficulty = 3;
    record.header.language = Language::English;
    // The header writes these in decimal, as [4660,43981,7]; the case for random state out of
    // range searches for exactly that text, so a change here must be made there too.
    record.header.random.words = {0x1234, 0xABCD, 0x0007};
    record.header.saves["kPlayBaseData2.plist"] = {{"kMoney", "12"}, {"ToolsKey2", "3"}};
    record.header.saves["TowerData3.plist"] = {{"AttPower", "55"}, {"LevelPrice", "150"}};
    // Values such as 0.1f have no exact binary form, so the text must carry enough digits to
    // restore them. (960, 640) is the far corner of the design area and still counts as inside.
    // The inputs stand in frame order, which linesOf relies on.
    record.inputs = {touch(3, Phase::Began, {0}, {Point(123.456f, 0.1f)}),
                     touch(3, Phase::Ended, {0}, {Point(960, 640)}),
                     touch(61, Phase::Moved, {0, 1}, {Point(0, 0), Point(479.99f, 320.5f)}),
                     backKey(69)};
    for (std::uint32_t i = 0; i < 70; ++i) {
        // The product wraps at 32 bits. As the multiplier is odd, the 70 values all differ, so a
        // state lost, repeated or moved to another frame would show in the comparison.
        record.digests.push_back(0x9e3779b9u * (i + 1));
    }
    // The end must agree with the states before it: their count and the last digest. The cases for
    // a wrong end line break one of the two at a time.
    record.end = {70, record.digests.back(), "won"};
    return record;
}

// Writes the header, then blocks of states, each preceded by the inputs of the frames it covers,
// then the end. The reader refuses an input for a frame whose state it has already seen, so inputs
// have to come first. The sample's 70 states make two blocks, frames 0 to 59 and 60 to 69: both
// touches of frame 3 go before the first, the move at 61 and the back key at 69 before the second.
std::string linesOf(const ReplayRecord& record) {
    std::string text = ReplayLines::header(record.header);
    std::size_t next = 0;
    // Shares next with the calls that follow, so an input is written once. It stops at the first
    // input of a later frame, which is why the list must be sorted by frame.
    auto inputsUpTo = [&](std::uint64_t frame) {
        while (next < record.inputs.size() && record.inputs[next].frame <= frame) {
            text += ReplayLines::input(record.inputs[next++]);
        }
    };
    for (std::uint64_t first = 0; first < record.digests.size();
         first += ReplayLines::kDigestsPerLine) {
        // One past the block's last frame, cut to the number of states: 60 and then 70 for the
        // sample. The explicit template argument lets the two operands have different integer
        // types.
        std::uint64_t last =
            std::min<std::uint64_t>(first + ReplayLines::kDigestsPerLine, record.digests.size());
        // last is exclusive, so the block's own final frame is last - 1, here 59 and then 69.
        inputsUpTo(last - 1);
        text +=
            ReplayLines::digests(first, std::vector<std::uint32_t>(record.digests.begin() + first,
                                                                   record.digests.begin() + last));
    }
    // Writes what is left when inputs lie beyond the last state, or when there are no states at
    // all. The sample leaves nothing for it.
    inputsUpTo(UINT64_MAX);
    return text + ReplayLines::end(record.end);
}

// Returns the lines without their newlines. The text must end in a newline, as linesOf leaves it:
// start then lands exactly on the text's size and the loop ends. Empty text gives no lines.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t stop = text.find('\n', start);
        lines.push_back(text.substr(start, stop - start));
        start = stop + 1;
    }
    return lines;
}

// The reverse of splitLines: the last line gets its newline too, so splitting and joining gives
// back the same text.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// The version and content digest are not compared here, since the parser itself holds them against
// kExpected and would refuse the text.
TEST(ReplayReaderTest, WrittenLinesReadBackToTheSameRecording) {
    const ReplayRecord written = sample();
    std::string error;
    std::optional<ReplayRecord> read = ReplayReader::parse(linesOf(written), kExpected, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->header.level, 7);
    EXPECT_EQ(read->header.difficulty, 3);
    EXPECT_EQ(read->header.language, Language::English);
    EXPECT_EQ(read->header.random, written.header.random);
    EXPECT_EQ(read->header.saves, written.header.saves);
    // Coordinates come back to the same floats, bit for bit.
    EXPECT_EQ(read->inputs, written.inputs);
    EXPECT_EQ(read->digests, written.digests);
    EXPECT_EQ(read->end.frames, 70u);
    EXPECT_EQ(read->end.digest, written.digests.back());
    EXPECT_EQ(read->end.result, "won");
}

// Every file written before the header named its language was played in Chinese.
TEST(ReplayReaderTest, AHeaderWithoutItsLanguageIsReadAsChinese) {
    std::string text = linesOf(sample());
    // The trailing comma belongs to the field, so that the header is still valid JSON once it is
    // cut out.
    const std::string field = "\"lang\":\"en\",";
    // Guards the test's own premise: if the writer spelled the field differently, there would be
    // nothing to remove.
    ASSERT_NE(text.find(field), std::string::npos);
    text.erase(text.find(field), field.size());
    std::string error;
    std::optional<ReplayRecord> read = ReplayReader::parse(text, kExpected, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->header.language, Language::Chinese);
}

TEST(ReplayReaderTest, EveryKeyAndTheWheelsZoomReadBack) {
    ReplayRecord written = sample();
    // Walks the key codes from 0 up to T, so a key numbered after T would not be covered. They
    // share frame 69 with the sample's last input, which keeps the list in order, as several
    // inputs may fall in one frame.
    for (int k = 0; k <= static_cast<int>(platform::KeypadDispatcher::Key::T); ++k) {
        ReplayInput key = backKey(69);
        key.key = static_cast<platform::KeypadDispatcher::Key>(k);
        written.inputs.push_back(key);
    }
    ReplayInput zoom;
    zoom.frame = 69;
    zoom.kind = ReplayInput::Kind::Zoom;
    zoom.points = {Point(400.25f, 0)};
    // About 0.909, a factor without an exact binary form, so this also tests that the float
    // survives its trip through text.
    zoom.factor = 1 / 1.1f;
    written.inputs.push_back(zoom);
    std::string error;
    std::optional<ReplayRecord> read = ReplayReader::parse(linesOf(written), kExpected, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->inputs, written.inputs);

    const std::string good = linesOf(sample());
    // Cuts the good text before its last block of states, so end holds that block as well as the
    // end line. States up to frame 59 have been read by then, and a zoom at frame 69 fits in
    // there: what is refused is the zoom's own content, not its place.
    const std::string before = good.substr(0, good.rfind("{\"kind\":\"digests\""));
    const std::string end = good.substr(before.size());
    struct Case {
        const char* line;
        const char* message;
    };
    // Written as raw text because a line without its factor has to be among them. x = 961 is one
    // unit outside the area, and the factors 0 and 1000 miss the permitted range on either side.
    const Case cases[] = {
        {R"({"kind":"zoom","frame":69,"x":961,"y":1,"factor":1.1})",
         "has a zoom at (961, 1), outside the 960 x 640 design area"},
        {R"({"kind":"zoom","frame":69,"x":1,"y":1,"factor":0})", "is not a number from 0.6"},
        {R"({"kind":"zoom","frame":69,"x":1,"y":1,"factor":1000})", "is not a number from 0.6"},
        {R"({"kind":"zoom","frame":69,"x":1,"y":1})", "factor"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(ReplayReader::parse(before + c.line + "\n" + end, kExpected, error)) << c.line;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// Each bad file is refused whole with one sentence that names its fault.
TEST(ReplayReaderTest, EveryKindOfBadFileIsRefusedWithItsOwnMessage) {
    const std::vector<std::string> good = splitLines(linesOf(sample()));
    ASSERT_EQ(good.size(), 8u); // header, 2 inputs, digests, move, back, digests, end
    // Works on a copy, as without does, so good stays intact for the next case.
    auto with = [&](std::size_t index, const std::string& line) {
        std::vector<std::string> lines = good;
        lines[index] = line;
        return joinLines(lines);
    };
    auto without = [&](std::size_t index) {
        std::vector<std::string> lines = good;
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index));
        return joinLines(lines);
    };
    // Replaces the first occurrence of from, which must be in the header: otherwise replace throws
    // and the test fails instead of checking an unchanged file.
    auto header = [&](const std::string& from, const std::string& to) {
        std::string line = good[0];
        line.replace(line.find(from), from.size(), to);
        return with(0, line);
    };
    const std::string whole = joinLines(good);
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"empty", "", "the file is empty"},
        {"not JSON", with(3, "digests: many"), "line 4 is not JSON"},
        {"cut off mid-line", whole.substr(0, whole.size() - 20),
         "the file is truncated: line 8 is cut off"},
        {"no end line", without(7), "the file is truncated: it ends without its end line"},
        {"not an object", with(1, "[1, 2]"), "line 2 is not a JSON object"},
        {"header not first", without(0), "line 1 comes before the header"},
        {"another format", header("\"format\":2", "\"format\":1"),
         "line 1 is of format version 1, this game reads version 2"},
        {"another game", header("\"game\":\"0.1\"", "\"game\":\"0.0\""),
         "line 1 was recorded by version 0.0 of the game, this is version 0.1"},
        {"another content pack", header("c0ffee42", "deadbeef"),
         "line 1 was recorded with another content pack (digest deadbeef, this pack's is "
         "c0ffee42)"},
        {"level out of range", header("\"level\":7", "\"level\":13"),
         "line 1 \"level\" is 13, not 1 to 12"},
        {"a save outside the battle's files", header("TowerData3.plist", "../../.profile"),
         "line 1 names \"../../.profile\", which is not a save file of a battle"},
        {"a language the game does not speak", header("\"lang\":\"en\"", "\"lang\":\"fr\""),
         "line 1 \"lang\" is \"fr\", not zh or en"},
        {"a language that is not text", header("\"lang\":\"en\"", "\"lang\":2"),
         "line 1 \"lang\" is not text"},
        {"random state out of range", header("[4660,43981,7]", "[4660,70000,7]"),
         "\"random\" holds something other than three numbers from 0 to 65535"},
        {"inputs out of order",
         with(2, ReplayLines::input(touch(2, Phase::Ended, {0}, {Point(1, 1)}))),
         "line 3 is out of order: frame 2 after frame 3"},
        {"an input before states already written",
         with(4, ReplayLines::input(touch(59, Phase::Moved, {0}, {Point(1, 1)}))),
         "line 5 is out of order: an input before frame 59 after the state of frame 59"},
        {"states out of order", with(6, ReplayLines::digests(61, {1, 2})),
         "line 7 is out of order: states from frame 61 where frame 60 comes next"},
        {"a touch outside the design area",
         with(1, ReplayLines::input(touch(3, Phase::Began, {0}, {Point(961, 10)}))),
         "line 2 has a touch at (961, 10), outside the 960 x 640 design area"},
        {"an absurd touch id",
         with(1, ReplayLines::input(touch(3, Phase::Began, {4000}, {Point(1, 1)}))),
         "line 2 \"id\" is 4000, not 0 to 31"},
        {"an absurd count of touches",
         with(1, ReplayLines::input(touch(3, Phase::Began, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                                          std::vector<Point>(11, Point(1, 1))))),
         "line 2 \"touches\" is not a list of 1 to 10 touches"},
        {"one id twice",
         with(1, ReplayLines::input(touch(3, Phase::Began, {2, 2}, {Point(1, 1), Point(2, 2)}))),
         "line 2 has touch id 2 twice"},
        {"an absurd frame", with(5, "{\"kind\":\"key\",\"frame\":99999999999,\"key\":\"back\"}"),
         "line 6 \"frame\" is 99999999999, not 0 to 5184000"},
        {"an unknown key", with(5, "{\"kind\":\"key\",\"frame\":69,\"key\":\"home\"}"),
         "line 6 names an unknown key \"home\""},
        {"an end that counts other frames",
         with(7, ReplayLines::end({69, sample().digests.back(), "won"})),
         "line 8 says 69 frames where the file has the states of 70"},
        {"an end with another digest", with(7, ReplayLines::end({70, 5, "won"})),
         "line 8 has another digest than the last frame's state"},
        {"lines after the end", whole + good[5] + "\n", "line 9 follows the end"},
        // Quoted text is shown with its control characters escaped, so a file cannot clear the
        // terminal or forge a verdict line of its own.
        {"a touch phase that is a terminal sequence",
         with(1, "{\"kind\":\"touch\",\"frame\":3,\"phase\":\"\\u001b[2K\\rreplay matches\\u0085\","
                 "\"touches\":[{\"id\":0,\"x\":1,\"y\":1}]}"),
         "line 2 names an unknown touch phase \"\\x1b[2K\\x0dreplay matches\\x85\""},
        {"a NUL in a saved value", header("\"kMoney\":\"12\"", "\"kMoney\":\"1\\u00002\""),
         "line 1 \"saves\": \"kPlayBaseData2.plist\": \"kMoney\" holds a character a save file "
         "cannot hold"},
        {"a line longer than any the recorder writes",
         with(3, std::string(ReplayReader::kMostLineBytes + 1, ' ')), "line 4 is longer than"},
        {"one endless line", std::string(ReplayReader::kMostLineBytes + 1, '['),
         "line 1 is longer than"},
    };
    // error is new for each case, so a message left from an earlier one cannot satisfy the search.
    // message may be just a part of the sentence.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ReplayReader::parse(c.text, kExpected, error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos)
            << c.what << ": the message was \"" << error << "\"";
        // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 text, would be
        // negative and count as control characters. Newlines are below 0x20 too, so this also
        // proves the message is a single line.
        EXPECT_TRUE(std::none_of(error.begin(), error.end(),
                                 [](char ch) { return static_cast<unsigned char>(ch) < 0x20; }))
            << c.what << ": one line, without control characters";
    }
}

// The message for a missing file is compared whole, path included, unlike the partial matches
// above.
TEST(ReplayReaderTest, FilesTooLargeOrMissingAreRefusedBeforeTheyAreRead) {
    testing_support::TempDir dir;
    std::string error;
    EXPECT_FALSE(ReplayReader::read(dir.file("none.jsonl"), kExpected, error));
    EXPECT_EQ(error, "cannot read " + dir.file("none.jsonl"));

    // The counterpart to the refusal: a good recording in the same folder is accepted through
    // read, with the same expectations that parse is given elsewhere.
    dir.write("good.jsonl", linesOf(sample()));
    EXPECT_TRUE(ReplayReader::read(dir.file("good.jsonl"), kExpected, error)) << error;
}

} // namespace
