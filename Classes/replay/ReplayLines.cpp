/*
 * Builds the text of a recording line by line: each function puts its fields into an ordered JSON
 * object, which keeps them in the order written here, and line() turns that into text. Nothing is
 * kept between calls, so the order of lines in a file is up to the caller.
 */
#include "Classes/replay/ReplayLines.h"

#include <nlohmann/json.hpp>

#include "Classes/replay/BattleDigest.h"

using Json = nlohmann::ordered_json;
using Phase = platform::TouchDispatcher::Phase;

namespace {

std::string line(const Json& object) {
    // dump() without an indent writes no line breaks and escapes those inside strings, so the
    // newline added here is the only one and a reader can split the file at newlines.
    return object.dump() + "\n";
}

} // namespace

const char* ReplayLines::phaseName(Phase phase) {
    switch (phase) {
    case Phase::Began:
        return "began";
    case Phase::Moved:
        return "moved";
    case Phase::Ended:
        return "ended";
    case Phase::Cancelled:
        return "cancelled";
    }
    // Reached only by a value outside the cases above. A new phase needs its case, or its lines
    // carry an empty name.
    return "";
}

const char* ReplayLines::keyName(platform::KeypadDispatcher::Key key) {
    using Key = platform::KeypadDispatcher::Key;
    switch (key) {
    case Key::Back:
        return "back";
    case Key::Menu:
        return "menu";
    case Key::Space:
        return "space";
    case Key::P:
        return "p";
    case Key::F:
        return "f";
    case Key::Digit1:
        return "1";
    case Key::Digit2:
        return "2";
    case Key::Digit3:
        return "3";
    case Key::Digit4:
        return "4";
    case Key::U:
        return "u";
    case Key::S:
        return "s";
    case Key::T:
        return "t";
    }
    // As with phases, a key that has no case is written with an empty name.
    return "";
}

std::string ReplayLines::header(const ReplayHeader& header) {
    // Made an object explicitly: a plain Json that nothing is added to would print as null, while
    // the header reader insists on an object even for a battle without saves. The same goes for
    // each file below.
    Json saves = Json::object();
    for (const auto& [name, entries] : header.saves) {
        Json file = Json::object();
        for (const auto& [key, value] : entries) {
            // Entries keep their order. A key that comes twice stays at its first place with its
            // last value.
            file[key] = value;
        }
        saves[name] = file;
    }
    // Nested braces become an object when each item is a pair starting with text, otherwise an
    // array: the three random words therefore print as an array, as the header reader expects.
    return line(
        {{"kind", "header"},
         {"format", header.format},
         {"game", header.gameVersion},
         {"content", header.contentDigest},
         {"level", header.level},
         {"difficulty", header.difficulty},
         {"lang", languageCode(header.language)},
         {"random", {header.random.words[0], header.random.words[1], header.random.words[2]}},
         {"saves", saves}});
}

std::string ReplayLines::input(const ReplayInput& input) {
    if (input.kind == ReplayInput::Kind::Key) {
        return line({{"kind", "key"}, {"frame", input.frame}, {"key", keyName(input.key)}});
    }
    if (input.kind == ReplayInput::Kind::Zoom) {
        // A zoom uses only its first point; with none, the default point is written so that x and
        // y are still there.
        const platform::Point around = input.points.empty() ? platform::Point() : input.points[0];
        return line({{"kind", "zoom"},
                     {"frame", input.frame},
                     {"x", static_cast<double>(around.x)},
                     {"y", static_cast<double>(around.y)},
                     {"factor", static_cast<double>(input.factor)}});
    }
    Json touches = Json::array();
    // Ids and points are paired by index up to the shorter list: three ids with two points give
    // two touches.
    for (std::size_t i = 0; i < input.ids.size() && i < input.points.size(); ++i) {
        // Doubles hold a float exactly, and print so that they read back to the same float.
        touches.push_back({{"id", input.ids[i]},
                           {"x", static_cast<double>(input.points[i].x)},
                           {"y", static_cast<double>(input.points[i].y)}});
    }
    return line({{"kind", "touch"},
                 {"frame", input.frame},
                 {"phase", phaseName(input.phase)},
                 {"touches", touches}});
}

std::string ReplayLines::digests(std::uint64_t first, const std::vector<std::uint32_t>& values,
                                 int wave) {
    Json texts = Json::array();
    for (std::uint32_t value : values) {
        texts.push_back(BattleDigest::text(value));
    }
    Json object = {{"kind", "digests"}, {"first", first}, {"values", texts}};
    // A wave of 0 leaves the field out altogether, as in the lines RecordingFile writes.
    if (wave > 0) {
        object["wave"] = wave;
    }
    return line(object);
}

// `frames` is a count, not an index: a battle of 100 frames has digests numbered 0 to 99 and ends
// with 100.
std::string ReplayLines::end(const ReplayEnd& end) {
    return line({{"kind", "end"},
                 {"frames", end.frames},
                 {"digest", BattleDigest::text(end.digest)},
                 {"result", end.result}});
}
