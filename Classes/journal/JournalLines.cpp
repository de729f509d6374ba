/*
 * Rebuilds a journal's text from a record in one pass over the digests, with nextInput moving
 * through the inputs beside it, which must already be in frame order.
 */
#include "Classes/journal/JournalLines.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "Classes/replay/ReplayLines.h"

std::string JournalLines::of(const ReplayRecord& record) {
    std::string text = ReplayLines::header(record.header);
    std::size_t nextInput = 0;
    const std::size_t frames = record.digests.size();
    for (std::size_t first = 0; first < frames; first += ReplayLines::kDigestsPerLine) {
        // The last line may be short: at 60 digests a line, 150 frames would give lines from 0, 60
        // and 120, the last with 30.
        const std::size_t last = std::min(frames, first + ReplayLines::kDigestsPerLine);
        while (nextInput < record.inputs.size() && record.inputs[nextInput].frame < last) {
            text += ReplayLines::input(record.inputs[nextInput++]);
        }
        const std::vector<std::uint32_t> values(record.digests.begin() + std::ptrdiff_t(first),
                                                record.digests.begin() + std::ptrdiff_t(last));
        text += ReplayLines::digests(first, values, last == frames ? record.wave : 0);
    }
    // Inputs at or after the last recorded frame have no digests line to precede.
    while (nextInput < record.inputs.size()) {
        text += ReplayLines::input(record.inputs[nextInput++]);
    }
    return text;
}
