/*
 * Checks a recording's first line field by field and fills the header as it goes. Format, game
 * version and content digest come first, so a recording made for another build is refused as such
 * before anything else in it can be called damaged. Level, difficulty, language, random state and
 * saves follow, and the first fault ends the reading.
 */
#include "Classes/replay/ReplayHeaderLine.h"

#include <cstdint>
#include <optional>
#include <string>

#include "Classes/defs/LevelLv.h"
#include "Classes/replay/BattleSaves.h"
#include "platform/core/PropertyList.h"

using replay_fields::fail;
using replay_fields::field;
using replay_fields::Json;
using replay_fields::text;
using replay_fields::wholeNumber;
using Refusal = ReplayReader::Refusal;

namespace {
constexpr int kLevels = 12;
} // namespace

// Fields are stored as they are read, so a thrown Fault leaves `h` partly filled; it is whole only
// when the function returns.
void readHeaderLine(const Json& object, const ReplayExpectations& expected, ReplayHeader& h) {
    // The full 32-bit range is let through so that an unknown format number reaches the comparison
    // below and counts as another version, not as damage.
    h.format = static_cast<int>(wholeNumber(object, "format", INT32_MIN, INT32_MAX));
    if (h.format != kReplayFormat) {
        fail("is of format version " + std::to_string(h.format) + ", this game reads version " +
                 std::to_string(kReplayFormat),
             Refusal::OtherVersion);
    }
    h.gameVersion = text(object, "game");
    if (h.gameVersion != expected.gameVersion) {
        fail("was recorded by version " + h.gameVersion + " of the game, this is version " +
                 expected.gameVersion,
             Refusal::OtherVersion);
    }
    h.contentDigest = text(object, "content");
    if (h.contentDigest != expected.contentDigest) {
        fail("was recorded with another content pack (digest " + h.contentDigest +
                 ", this pack's is " + expected.contentDigest + ")",
             Refusal::OtherContent);
    }
    h.level = static_cast<int>(wholeNumber(object, "level", 1, kLevels));
    h.difficulty = static_cast<int>(wholeNumber(object, "difficulty", LevelLvEasy, LevelLvHard));
    // Every recording made before the language was written down was played in Chinese.
    h.language = Language::Chinese;
    // Only a missing field falls back to Chinese; an unknown code is refused, since the wrong
    // language would lay the battle out differently.
    if (object.contains("lang")) {
        const std::string code = text(object, "lang");
        const std::optional<Language> language = languageFromCode(code);
        if (!language) {
            fail("\"lang\" is \"" + code + "\", not zh or en");
        }
        h.language = *language;
    }
    const Json& random = field(object, "random");
    if (!random.is_array() || random.size() != 3) {
        fail("\"random\" is not three numbers");
    }
    for (std::size_t i = 0; i < 3; ++i) {
        // The kind is tested before the value is fetched, so -1 or 1.0 is refused here. The upper
        // limit keeps the narrowing below exact: 65536 would otherwise become 0.
        if (!random[i].is_number_unsigned() || random[i].get<std::uint64_t>() > 0xFFFF) {
            fail("\"random\" holds something other than three numbers from 0 to 65535");
        }
        h.random.words[i] = static_cast<unsigned short>(random[i].get<std::uint64_t>());
    }
    const Json& saves = field(object, "saves");
    if (!saves.is_object()) {
        fail("\"saves\" is not an object");
    }
    for (const auto& [name, file] : saves.items()) {
        // The name is checked before anything is stored, as restoring the saves writes files under
        // these names.
        if (!BattleSaves::isBattleSave(name)) {
            fail("names \"" + name + "\", which is not a save file of a battle");
        }
        if (!file.is_object()) {
            fail("\"saves\": \"" + name + "\" is not an object");
        }
        BattleSaves::Entries entries;
        for (const auto& [key, value] : file.items()) {
            if (!value.is_string()) {
                fail("\"saves\": \"" + name + "\": \"" + key + "\" is not text");
            }
            // Keys are checked as well as values, because both go into the property list written
            // when the saves are restored.
            if (!platform::PropertyList::canHold(key) ||
                !platform::PropertyList::canHold(value.get<std::string>())) {
                fail("\"saves\": \"" + name + "\": \"" + key +
                     "\" holds a character a save file cannot hold");
            }
            entries.emplace_back(key, value.get<std::string>());
        }
        // emplace() leaves an entry already present untouched, so `h` has to come in with no saves
        // of its own.
        h.saves.emplace(name, std::move(entries));
    }
}
