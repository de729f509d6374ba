// The replay reader, as a round trip through the writer: what it accepts, written again line by
// line, reads back to the same recording; what it refuses gets one printable line.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Classes/replay/GameVersion.h"
#include "Classes/replay/ReplayLines.h"
#include "Classes/replay/ReplayReader.h"
#include "FuzzSupport.h"

namespace {

// The seeds in fuzz/seeds/replay/ carry this content digest in place of the pack's.
const ReplayExpectations kExpected{kGameVersion, "c0ffee42", platform::Size(960, 640)};

// Every input first (each before the state of its frame), then the states, then the end: an
// order the reader must take.
std::string written(const ReplayRecord& record) {
    std::string text = ReplayLines::header(record.header);
    for (const ReplayInput& input : record.inputs) {
        text += ReplayLines::input(input);
    }
    for (std::size_t first = 0; first < record.digests.size();
         first += ReplayLines::kDigestsPerLine) {
        std::size_t last = std::min(record.digests.size(), first + ReplayLines::kDigestsPerLine);
        text += ReplayLines::digests(first, {record.digests.begin() + std::ptrdiff_t(first),
                                             record.digests.begin() + std::ptrdiff_t(last)});
    }
    return text + ReplayLines::end(record.end);
}

bool same(const ReplayRecord& a, const ReplayRecord& b) {
    const ReplayHeader& x = a.header;
    const ReplayHeader& y = b.header;
    return x.format == y.format && x.gameVersion == y.gameVersion &&
           x.contentDigest == y.contentDigest && x.level == y.level &&
           x.difficulty == y.difficulty && x.language == y.language &&
           x.random.words == y.random.words && x.saves == y.saves && a.inputs == b.inputs &&
           a.digests == b.digests && a.end.frames == b.end.frames && a.end.digest == b.end.digest &&
           a.end.result == b.end.result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<ReplayRecord> record = ReplayReader::parse(bytes, kExpected, error);
    if (!record) {
        fuzz_support::checkRefusal(error);
        return 0;
    }
    std::string again;
    std::optional<ReplayRecord> reread = ReplayReader::parse(written(*record), kExpected, again);
    if (!reread) {
        fuzz_support::fail("what was read does not read again once written");
    }
    if (!same(*record, *reread)) {
        fuzz_support::fail("what was read differs once written and read again");
    }
    return 0;
}
