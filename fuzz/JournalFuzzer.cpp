// The battle journal's reader, as a round trip through the journal's writer: what it accepts,
// written again as the journal writes a whole record, reads back to the same battle, and does
// so with a torn line after it; what it refuses gets one printable line and says what kind of
// refusal it is.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Classes/journal/JournalLines.h"
#include "Classes/replay/GameVersion.h"
#include "Classes/replay/ReplayReader.h"
#include "FuzzSupport.h"

namespace {

// The seeds in fuzz/seeds/journal/ carry this content digest in place of the pack's.
const ReplayExpectations kExpected{kGameVersion, "c0ffee42", platform::Size(960, 640)};

bool same(const ReplayRecord& a, const ReplayRecord& b) {
    const ReplayHeader& x = a.header;
    const ReplayHeader& y = b.header;
    return x.format == y.format && x.gameVersion == y.gameVersion &&
           x.contentDigest == y.contentDigest && x.level == y.level &&
           x.difficulty == y.difficulty && x.language == y.language &&
           x.random.words == y.random.words && x.saves == y.saves && a.inputs == b.inputs &&
           a.digests == b.digests && a.wave == b.wave && a.end.frames == b.end.frames &&
           a.end.digest == b.end.digest && a.end.result == b.end.result;
}

std::optional<ReplayRecord> read(std::string_view text, std::string& error) {
    ReplayReader::Refusal refusal = ReplayReader::Refusal::None;
    std::optional<ReplayRecord> record =
        ReplayReader::parseJournal(text, kExpected, error, refusal);
    if (!record && refusal == ReplayReader::Refusal::None) {
        fuzz_support::fail("a refused journal must say what kind of refusal it is");
    }
    if (record && refusal != ReplayReader::Refusal::None) {
        fuzz_support::fail("an accepted journal is refused as well");
    }
    return record;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<ReplayRecord> record = read(bytes, error);
    if (!record) {
        fuzz_support::checkRefusal(error);
        return 0;
    }
    if (!record->digests.empty() && (record->end.frames != record->digests.size() ||
                                     record->end.digest != record->digests.back())) {
        fuzz_support::fail("a journal's end is not its last state");
    }
    const std::string written = JournalLines::of(*record);
    std::string again;
    std::optional<ReplayRecord> reread = read(written, again);
    if (!reread) {
        fuzz_support::fail("what was read does not read again once written");
    }
    if (!same(*record, *reread)) {
        fuzz_support::fail("what was read differs once written and read again");
    }
    // A kill in the middle of the next line leaves it torn: the battle is the same.
    const std::string torn = written + written.substr(0, written.find('\n') / 2);
    std::optional<ReplayRecord> cut = read(torn, again);
    if (!cut || !same(*record, *cut)) {
        fuzz_support::fail("a torn last line changes what was read");
    }
    return 0;
}
