/*
 * Reads a replay or journal as newline-separated JSON lines and builds a ReplayRecord from it, or
 * refuses the input at the first fault. The four public entry points end in readLines, which joins
 * chunks into lines and hands them in order to LineReader::take. That parses the JSON and passes
 * the object to Parser, which checks it against what the record already holds before adding to it.
 * A fault leaves Parser as a thrown Fault and becomes a message with the line number in take; a
 * record that was partly filled by then is dropped. LineReader::finish, called once after the last
 * line, decides whether the input stopped at a permitted place.
 */
#include "Classes/replay/ReplayReader.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "Classes/replay/BattleDigest.h"
#include "Classes/replay/ReplayFields.h"
#include "Classes/replay/ReplayHeaderLine.h"
#include "Classes/replay/ReplayLines.h"

using Phase = platform::TouchDispatcher::Phase;

namespace {

// The largest "wave" a digests line may give; the smallest is 1, since 0 in the record means that
// the file named none.
constexpr int kMostWaves = 1000;

using Refusal = ReplayReader::Refusal;
using replay_fields::fail;
using replay_fields::Fault;
using replay_fields::field;
using replay_fields::Json;
using replay_fields::shortNumber;
using replay_fields::text;
using replay_fields::wholeNumber;

// The smallest zoom of one event, five notches of 10 % down (and its inverse the largest),
// with room for rounding.
constexpr double kLeastZoom = 0.6;

// Checks one line at a time against everything read before it, so lines must arrive in file order.
// Its methods count on fail() not returning: the code after a check takes the check as passed. The
// messages are verb phrases because LineReader puts "line N" before them.
class Parser {
public:
    // Keeps a reference, so the expectations must outlive the parser.
    Parser(const ReplayExpectations& expected) : expected_(expected) {}

    void line(const Json& object) {
        if (!object.is_object()) {
            fail("is not a JSON object");
        }
        const std::string kind = text(object, "kind");
        // Tested before the kind is looked at, so even a well-formed input or a second end line is
        // refused once the end line has been accepted.
        if (ended_) {
            fail("follows the end of the recording");
        }
        if (!haveHeader_) {
            if (kind != "header") {
                fail("comes before the header (the first line must be the header)");
            }
            header(object);
            haveHeader_ = true;
            return;
        }
        if (kind == "touch" || kind == "key" || kind == "zoom") {
            input(object, kind);
        } else if (kind == "digests") {
            digests(object);
        } else if (kind == "end") {
            end(object);
        } else if (kind == "header") {
            fail("is a second header");
        } else {
            fail("is of an unknown kind \"" + kind + "\"");
        }
    }

    bool ended() const { return ended_; }
    bool haveHeader() const { return haveHeader_; }
    ReplayRecord& record() { return record_; }

private:
    void header(const Json& object) { readHeaderLine(object, expected_, record_.header); }

    // Reads the frame of an input and checks its place in the recording. It also counts the input
    // towards its frame, so it must be called exactly once for each input, before that input is
    // added to the record.
    std::uint64_t frameOf(const Json& object) {
        auto frame = static_cast<std::uint64_t>(
            wholeNumber(object, "frame", 0, static_cast<std::int64_t>(ReplayReader::kMostFrames)));
        // An equal frame is fine: several inputs may come before the same frame, and they keep
        // their file order.
        if (!record_.inputs.empty() && frame < record_.inputs.back().frame) {
            fail("is out of order: frame " + std::to_string(frame) + " after frame " +
                 std::to_string(record_.inputs.back().frame));
        }
        // digests.size() is the number of the next frame without a state. An input is delivered
        // before its frame runs, so it must precede that frame's digest: with the states of frames
        // 0 to 59 read, an input of frame 60 is accepted and one of frame 59 is refused.
        if (frame < record_.digests.size()) {
            fail("is out of order: an input before frame " + std::to_string(frame) +
                 " after the state of frame " + std::to_string(record_.digests.size() - 1));
        }
        if (record_.inputs.size() >= ReplayReader::kMostInputs) {
            fail("makes more than " + std::to_string(ReplayReader::kMostInputs) + " inputs");
        }
        // Inputs of one frame are adjacent, as the order check above ensures, so a single counter
        // that restarts at 1 on a new frame is enough.
        inputsInFrame_ = frame == lastInputFrame_ ? inputsInFrame_ + 1 : 1;
        lastInputFrame_ = frame;
        if (inputsInFrame_ > ReplayReader::kMostInputsPerFrame) {
            fail("makes more than " + std::to_string(ReplayReader::kMostInputsPerFrame) +
                 " inputs in frame " + std::to_string(frame));
        }
        return frame;
    }

    // The "x" and "y" of an input, which lie inside the design area.
    platform::Point designPoint(const Json& object, const std::string& what) {
        const Json& x = field(object, "x");
        const Json& y = field(object, "y");
        if (!x.is_number() || !y.is_number()) {
            fail("has " + what + " whose position is not two numbers");
        }
        double px = x.get<double>();
        double py = y.get<double>();
        const platform::Size& area = expected_.designSize;
        // Written as a negated "inside" test so that a NaN would be refused too, as it fails every
        // comparison. The edges count as inside: x = 960 passes in an area 960 wide.
        if (!(px >= 0 && px <= area.width && py >= 0 && py <= area.height)) {
            fail("has " + what + " at (" + shortNumber(px) + ", " + shortNumber(py) +
                 "), outside the " + shortNumber(area.width) + " x " + shortNumber(area.height) +
                 " design area");
        }
        return platform::Point(static_cast<float>(px), static_cast<float>(py));
    }

    void input(const Json& object, const std::string& kind) {
        ReplayInput in;
        in.frame = frameOf(object);
        if (kind == "key") {
            in.kind = ReplayInput::Kind::Key;
            const std::string key = text(object, "key");
            bool known = false;
            // Tries the key values from 0 to Key::T against the names ReplayLines gives them, so
            // there is no second table of names to keep in step. A key whose value comes after T
            // would be unknown here until the bound is moved.
            for (int k = 0; k <= static_cast<int>(platform::KeypadDispatcher::Key::T); ++k) {
                const auto candidate = static_cast<platform::KeypadDispatcher::Key>(k);
                if (key == ReplayLines::keyName(candidate)) {
                    in.key = candidate;
                    known = true;
                }
            }
            if (!known) {
                fail("names an unknown key \"" + key + "\"");
            }
            record_.inputs.push_back(in);
            return;
        }
        if (kind == "zoom") {
            in.kind = ReplayInput::Kind::Zoom;
            // A zoom carries its centre as its only point and leaves ids empty, unlike a touch
            // event, where the two lists have equal length.
            in.points.push_back(designPoint(object, "a zoom"));
            const Json& factor = field(object, "factor");
            // The shell zooms at most five notches of 10 % an event.
            if (!factor.is_number() || !(factor.get<double>() >= kLeastZoom) ||
                !(factor.get<double>() <= 1 / kLeastZoom)) {
                fail("has a zoom whose \"factor\" is not a number from " + shortNumber(kLeastZoom) +
                     " to " + shortNumber(1 / kLeastZoom));
            }
            in.factor = static_cast<float>(factor.get<double>());
            record_.inputs.push_back(in);
            return;
        }
        const std::string phase = text(object, "phase");
        bool known = false;
        for (Phase p : {Phase::Began, Phase::Moved, Phase::Ended, Phase::Cancelled}) {
            if (phase == ReplayLines::phaseName(p)) {
                in.phase = p;
                known = true;
            }
        }
        if (!known) {
            fail("names an unknown touch phase \"" + phase + "\"");
        }
        const Json& touches = field(object, "touches");
        // The count is checked before the loop, so an oversized list is refused without any of its
        // touches being read.
        if (!touches.is_array() || touches.empty() ||
            touches.size() > ReplayReader::kMostTouchesPerEvent) {
            fail("\"touches\" is not a list of 1 to " +
                 std::to_string(ReplayReader::kMostTouchesPerEvent) + " touches");
        }
        std::set<int> seen;
        for (const Json& touch : touches) {
            if (!touch.is_object()) {
                fail("\"touches\" holds something that is not a touch");
            }
            int id = static_cast<int>(wholeNumber(touch, "id", 0, ReplayReader::kMostTouchId));
            // An id may appear once in an event; a repeat would give one finger two positions at
            // the same moment.
            if (!seen.insert(id).second) {
                fail("has touch id " + std::to_string(id) + " twice");
            }
            // The id and its point are added together, which keeps ids and points matched index
            // for index.
            in.ids.push_back(id);
            in.points.push_back(designPoint(touch, "a touch"));
        }
        record_.inputs.push_back(std::move(in));
    }

    // Adds the states of consecutive frames, beginning with "first". That must be exactly the next
    // frame without a state, so there can be no gap or overlap: after a line with first 0 and 3600
    // values, the next digests line must say 3600.
    void digests(const Json& object) {
        auto first = static_cast<std::uint64_t>(
            wholeNumber(object, "first", 0, static_cast<std::int64_t>(ReplayReader::kMostFrames)));
        if (first != record_.digests.size()) {
            fail("is out of order: states from frame " + std::to_string(first) + " where frame " +
                 std::to_string(record_.digests.size()) + " comes next");
        }
        const Json& values = field(object, "values");
        if (!values.is_array() || values.empty() ||
            values.size() > ReplayReader::kMostDigestsPerLine) {
            fail("\"values\" is not a list of 1 to " +
                 std::to_string(ReplayReader::kMostDigestsPerLine) + " digests");
        }
        // Checked before anything is added, so the record never holds more than kMostFrames
        // states. The sum cannot overflow, because both parts have been bounded above.
        if (first + values.size() > ReplayReader::kMostFrames) {
            fail("goes past " + std::to_string(ReplayReader::kMostFrames) + " frames");
        }
        for (const Json& value : values) {
            std::uint32_t digest = 0;
            if (!value.is_string() || !BattleDigest::parse(value.get<std::string>(), digest)) {
                fail("\"values\" holds something that is not eight hex digits");
            }
            record_.digests.push_back(digest);
        }
        // Optional: a line without it leaves the wave of an earlier line standing, so the record
        // ends up with the last one named.
        if (object.contains("wave")) {
            record_.wave = static_cast<int>(wholeNumber(object, "wave", 1, kMostWaves));
        }
    }

    // Accepts the end line only if it agrees with the states and inputs already read, and sets
    // ended_ last, once every check has passed.
    void end(const Json& object) {
        ReplayEnd& e = record_.end;
        e.frames = static_cast<std::uint64_t>(
            wholeNumber(object, "frames", 1, static_cast<std::int64_t>(ReplayReader::kMostFrames)));
        if (e.frames != record_.digests.size()) {
            fail("says " + std::to_string(e.frames) + " frames where the file has the states of " +
                 std::to_string(record_.digests.size()));
        }
        if (!BattleDigest::parse(text(object, "digest"), e.digest)) {
            fail("\"digest\" is not eight hex digits");
        }
        // back() is valid here: "frames" is at least 1 and equals the number of digests, so the
        // list is not empty.
        if (e.digest != record_.digests.back()) {
            fail("has another digest than the last frame's state");
        }
        // Frames count from 0, so with 600 frames the last is 599: an input of frame 599 passes
        // and one of frame 600 is refused. frameOf lets the latter through, because a journal may
        // stop after inputs whose frame never ran.
        if (!record_.inputs.empty() && record_.inputs.back().frame >= e.frames) {
            fail("comes before an input of frame " + std::to_string(record_.inputs.back().frame) +
                 ", after the last frame");
        }
        e.result = text(object, "result");
        ended_ = true;
    }

    // A reference, not a copy; see the constructor.
    const ReplayExpectations& expected_;
    ReplayRecord record_;
    bool haveHeader_ = false;
    bool ended_ = false;
    // No input can have this frame, since frames are bounded by kMostFrames. The first input
    // therefore starts a new count even when its frame is 0.
    std::uint64_t lastInputFrame_ = UINT64_MAX;
    std::size_t inputsInFrame_ = 0;
};

// Reads the lines one at a time, so that a file costs the record it holds and its longest line,
// never its whole text: a line longer than any the recorder writes is refused as it is read.
class LineReader {
public:
    LineReader(const ReplayExpectations& expected, bool journal)
        : parser_(expected), journal_(journal) {}

    // False, with `error`, at the first fault; `unfinished` says the line had no line feed.
    bool take(std::string_view line, bool unfinished, std::string& error) {
        // A journal is written as the battle goes: a game killed in the middle of a line leaves
        // it torn, and the battle goes on from the last whole one.
        if (journal_ && unfinished) {
            // Returns before the line is counted, so a journal holding nothing but a torn line
            // still has number_ at 0 and is refused in finish.
            return true;
        }
        ++number_;
        const std::string where = "line " + std::to_string(number_);
        if (line.size() > ReplayReader::kMostLineBytes) {
            error = where + " is longer than " + std::to_string(ReplayReader::kMostLineBytes) +
                    " bytes";
            return false;
        }
        // The last argument turns exceptions off: malformed text gives a discarded value, tested
        // next. An empty line is malformed as well, so blank lines are refused.
        Json object = Json::parse(line, nullptr, false);
        if (object.is_discarded()) {
            // A missing line feed alone is no fault in a replay: a last line that is complete JSON
            // is taken. Only one that fails to parse, after a header was read, is reported as a
            // truncated file.
            error = unfinished && parser_.haveHeader()
                        ? "the file is truncated: " + where + " is cut off"
                        : where + " is not JSON";
            return false;
        }
        try {
            parser_.line(object);
        } catch (const Fault& fault) {
            error = where + " " + fault.what;
            refusal_ = fault.refusal;
            return false;
        }
        // Tested after the parser has taken the line, so an end line with faults of its own is
        // reported for those instead. refusal_ keeps its initial Damaged here.
        if (journal_ && parser_.ended()) {
            error = where + " ends the recording: a finished battle is not one to carry on";
            return false;
        }
        return true;
    }

    // Gives up the record after the last line. It moves the record out of the parser, so it may be
    // called only once and no line may follow.
    std::optional<ReplayRecord> finish(std::string& error) {
        // From here on at least one line was accepted, and the first accepted line is a header, so
        // the record's header is filled.
        if (number_ == 0) {
            error = journal_ ? "the file has no whole line" : "the file is empty";
            return std::nullopt;
        }
        if (journal_) {
            ReplayRecord& record = parser_.record();
            // A journal has no end line, so its end is made from the last state: with 120 digests,
            // frames is 120 and digest is the one of frame 119. Without any state the end keeps
            // its defaults, 0 frames and an empty result.
            if (!record.digests.empty()) {
                record.end.frames = record.digests.size();
                record.end.digest = record.digests.back();
                record.end.result = "quit";
            }
            // record is a reference, so without the move the whole recording would be copied.
            return std::move(record);
        }
        if (!parser_.ended()) {
            error = "the file is truncated: it ends without its end line, after the state of " +
                    std::to_string(parser_.record().digests.size()) + " frames";
            return std::nullopt;
        }
        return std::move(parser_.record());
    }

    Refusal refusal() const { return refusal_; }

private:
    Parser parser_;
    bool journal_;
    std::size_t number_ = 0;
    // Stays Damaged unless a Fault brings its own kind, so faults found outside the parser, such
    // as bad JSON or an overlong line, count as damage.
    Refusal refusal_ = Refusal::Damaged;
};

// Splits the stream into lines and feeds them to a LineReader. refusal is Damaged from the start,
// so the early returns that don't set it report damage; it becomes None only together with a
// record.
std::optional<ReplayRecord> readLines(std::istream& in, const ReplayExpectations& expected,
                                      bool journal, std::string& error, Refusal& refusal) {
    LineReader reader(expected, journal);
    refusal = Refusal::Damaged;
    std::string line;
    std::vector<char> chunk(64 << 10);
    bool unfinished = false;
    // The last read usually comes up short and puts the stream in a failed state, but gcount still
    // tells how many bytes arrived. They are handled before the condition is tested again.
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        std::string_view got(chunk.data(), static_cast<std::size_t>(in.gcount()));
        while (!got.empty()) {
            std::size_t stop = got.find('\n');
            // Without a line feed, stop is npos and the whole rest of the chunk is appended. A
            // line split as "abc" and "def\n" over two chunks is thus joined before it is taken.
            line.append(got.substr(0, stop));
            if (stop == std::string_view::npos) {
                // Testing after each chunk keeps the buffer to at most the line limit plus one
                // chunk, however long the line goes on.
                if (line.size() > ReplayReader::kMostLineBytes) {
                    // Refused for its length, as soon as known (a journal's torn line too).
                    reader.take(line, false, error);
                    return std::nullopt;
                }
                break;
            }
            got.remove_prefix(stop + 1);
            if (!reader.take(line, false, error)) {
                refusal = reader.refusal();
                return std::nullopt;
            }
            line.clear();
        }
        // Overwritten after each chunk, so the value that counts is the last one: whether text
        // remained after the final line feed.
        unfinished = !line.empty();
    }
    // Must come before the leftover is handled: a read error in the middle of a journal's line
    // would otherwise pass for a torn line and be silently dropped.
    if (in.bad()) {
        error = "cannot read the file";
        return std::nullopt;
    }
    if (unfinished && !reader.take(line, true, error)) {
        refusal = reader.refusal();
        return std::nullopt;
    }
    std::optional<ReplayRecord> record = reader.finish(error);
    refusal = record ? Refusal::None : reader.refusal();
    return record;
}

} // namespace

std::string ReplayReader::printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // char may be signed; unconverted, bytes from 0x80 up could be negative and would pass the
        // "< 0x20" test, escaping ordinary UTF-8 text.
        auto byte = static_cast<unsigned char>(text[i]);
        // C1 controls arrive as C2 80 to C2 9F; a terminal acts on them as on the C0 ones.
        bool c1 = byte == 0xC2 && i + 1 < text.size() &&
                  static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                  static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (byte < 0x20 || byte == 0x7F || c1) {
            // For a C1 control, ++i steps to the second byte and only that is written: C2 9B
            // becomes "\x9b", as the single byte 1B becomes "\x1b". Other multi-byte characters go
            // through unchanged.
            unsigned code = c1 ? static_cast<unsigned char>(text[++i]) : byte;
            out += "\\x";
            out += kHex[code >> 4];
            out += kHex[code & 0xF];
        } else {
            out += text[i];
        }
    }
    return out;
}

namespace {

// Refuses a file by its size before opening it, then reads it through readLines. Messages are
// escaped here because they may quote the path or text from the file, such as an unknown kind.
std::optional<ReplayRecord> readFile(const std::string& path, const ReplayExpectations& expected,
                                     bool journal, std::string& error, Refusal& refusal) {
    refusal = Refusal::Damaged;
    std::error_code sizeError;
    // The overload with an error code reports a missing or unreadable path there instead of
    // throwing.
    std::uintmax_t size = std::filesystem::file_size(path, sizeError);
    if (sizeError) {
        error = ReplayReader::printable("cannot read " + path);
        return std::nullopt;
    }
    if (size > ReplayReader::kMostBytes) {
        error = ReplayReader::printable(path + " is larger than a replay file can be (" +
                                        std::to_string(ReplayReader::kMostBytes >> 20) + " MiB)");
        return std::nullopt;
    }
    // Binary mode keeps the bytes as stored, with no line-ending translation on platforms that do
    // it.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = ReplayReader::printable("cannot read " + path);
        return std::nullopt;
    }
    std::optional<ReplayRecord> record = readLines(in, expected, journal, error, refusal);
    error = ReplayReader::printable(error);
    return record;
}

// Takes the same route as a file from readLines on, so text in memory meets the same line checks.
// The stream holds its own copy of the text.
std::optional<ReplayRecord> parseText(std::string_view text, const ReplayExpectations& expected,
                                      bool journal, std::string& error, Refusal& refusal) {
    std::istringstream in{std::string(text)};
    std::optional<ReplayRecord> record = readLines(in, expected, journal, error, refusal);
    error = ReplayReader::printable(error);
    return record;
}

} // namespace

std::optional<ReplayRecord> ReplayReader::read(const std::string& path,
                                               const ReplayExpectations& expected,
                                               std::string& error) {
    // Needed only for the call: a caller of read learns the reason from error alone, while the
    // journal functions pass the kind of refusal on.
    Refusal refusal = Refusal::None;
    return readFile(path, expected, false, error, refusal);
}

std::optional<ReplayRecord>
ReplayReader::parse(std::string_view text, const ReplayExpectations& expected, std::string& error) {
    Refusal refusal = Refusal::None;
    return parseText(text, expected, false, error, refusal);
}

std::optional<ReplayRecord> ReplayReader::readJournal(const std::string& path,
                                                      const ReplayExpectations& expected,
                                                      std::string& error, Refusal& refusal) {
    return readFile(path, expected, true, error, refusal);
}

std::optional<ReplayRecord> ReplayReader::parseJournal(std::string_view text,
                                                       const ReplayExpectations& expected,
                                                       std::string& error, Refusal& refusal) {
    return parseText(text, expected, true, error, refusal);
}
