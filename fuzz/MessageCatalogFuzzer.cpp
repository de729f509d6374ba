// The message-catalogue reader, as a round trip: what it accepts, laid out again as a
// catalogue, reads back to the same translations.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FuzzSupport.h"
#include "platform/locale/MessageCatalog.h"
#include "support/CatalogBytes.h"

// The input is parsed, laid out as a new catalogue and parsed again, and the two sets of messages
// are compared. A refused input ends early, but only with a reason given.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<platform::MessageCatalog> catalog = platform::MessageCatalog::parse(bytes, error);
    if (!catalog) {
        if (error.empty()) {
            fuzz_support::fail("a refused catalogue must say why");
        }
        return 0;
    }
    // The header goes in by hand under the empty id, because messages() must not hold it, as the
    // loop below checks.
    std::vector<std::pair<std::string, std::string>> entries = {
        {"", testing_support::kCatalogHeader}};
    for (const auto& [id, text] : catalog->messages()) {
        if (id.empty()) {
            fuzz_support::fail("the header entry was kept as a message");
        }
        entries.emplace_back(id, text);
    }
    std::string again;
    std::optional<platform::MessageCatalog> reread =
        platform::MessageCatalog::parse(testing_support::catalogBytes(entries), again);
    // fail does not return, so past this check reread holds a catalogue and can be dereferenced.
    if (!reread) {
        fuzz_support::fail("what was read does not read again once written");
    }
    // Compares the whole collections, so a lost, added or altered message is noticed.
    if (reread->messages() != catalog->messages()) {
        fuzz_support::fail("what was read differs once written and read again");
    }
    return 0;
}
