#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Classes/replay/ReplayRecord.h"
#include "platform/core/Geometry.h"

// What a replay file must match to be played by this game.
struct ReplayExpectations {
    std::string gameVersion;
    std::string contentDigest;
    platform::Size designSize{960, 640};
};

// Reads a replay file whole and checks all of it before anything is played: the lines are
// JSON objects of the known kinds, in order (the header, then inputs and digests by frame,
// then the end), of this format version, this game version and this content pack, with
// touches inside the design area, sane ids and counts, and an end that matches the digests.
class ReplayReader {
public:
    static constexpr std::uintmax_t kMostBytes = 256u << 20;
    static constexpr std::uint64_t kMostFrames = 24ull * 60 * 60 * 60; // a day of frames
    static constexpr std::size_t kMostTouchesPerEvent = 10;
    static constexpr int kMostTouchId = 31;
    static constexpr std::size_t kMostInputsPerFrame = 256;
    static constexpr std::size_t kMostDigestsPerLine = 3600;
    // Bounds on what a file may make the reader hold: a quarter of a million inputs is hours of
    // tapping, and the longest line the recorder writes (a full digests line) is under 40 KB.
    static constexpr std::size_t kMostInputs = 1u << 18;
    static constexpr std::size_t kMostLineBytes = 1u << 20;

    // Why a file was refused: another game version or file format, another content pack, or
    // anything else (damaged).
    enum class Refusal { None, OtherVersion, OtherContent, Damaged };

    // On any fault: none, and `error` is one sentence that names the line and the fault.
    static std::optional<ReplayRecord> read(const std::string& path,
                                            const ReplayExpectations& expected, std::string& error);
    static std::optional<ReplayRecord>
    parse(std::string_view text, const ReplayExpectations& expected, std::string& error);
    // A battle journal: the same lines, kept as the battle went, so it may stop anywhere. A
    // torn last line (no line feed) is dropped; it has no end line (one is refused: a finished
    // recording is no battle to carry on), and the record's end is its last state (result
    // "quit"; none when it has no state yet). A fault also says what kind of refusal it is.
    static std::optional<ReplayRecord> readJournal(const std::string& path,
                                                   const ReplayExpectations& expected,
                                                   std::string& error, Refusal& refusal);
    static std::optional<ReplayRecord> parseJournal(std::string_view text,
                                                    const ReplayExpectations& expected,
                                                    std::string& error, Refusal& refusal);
    // The text with every control character (C0, DEL and C1) written as "\xNN", for messages
    // that quote a file or a path: what a file holds must never act on the terminal.
    static std::string printable(std::string_view text);
};
