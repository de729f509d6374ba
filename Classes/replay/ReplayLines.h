#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/replay/ReplayRecord.h"

// The lines of a replay file, each one JSON object ending with a newline, as
// docs/replay-format.md describes them. ReplayReader reads them back.
class ReplayLines {
public:
    static constexpr std::size_t kDigestsPerLine = 60; // one second of frames

    static std::string header(const ReplayHeader& header);
    static std::string input(const ReplayInput& input);
    // The states after frames first, first + 1, ...; a journal adds the wave running after the
    // last of them (`wave` above 0).
    static std::string digests(std::uint64_t first, const std::vector<std::uint32_t>& values,
                               int wave = 0);
    static std::string end(const ReplayEnd& end);

    // The names the file gives phases and keys.
    static const char* phaseName(platform::TouchDispatcher::Phase phase);
    static const char* keyName(platform::KeypadDispatcher::Key key);
};
