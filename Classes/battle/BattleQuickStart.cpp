/*
 * Reads the battle option into a level and a difficulty, and starts such a battle without the
 * menus. Parsing only checks the text; files are first touched in startBattleQuickly, which
 * expects numbers already in range.
 */
#include "Classes/battle/BattleQuickStart.h"

#include <charconv>

#include "Classes/battle/ProLoad.h"
#include "Classes/defs/LevelDataDef.h"
#include "Classes/defs/LevelDataDefBLL.h"
#include "Classes/router/KoSystem.h"
#include "platform/core/String.h"

namespace {

// A whole decimal number made of digits only, within [low, high].
std::optional<int> boundedNumber(const std::string& text, int low, int high) {
    int value = 0;
    const char* end = text.data() + text.size();
    // Reading stops at the first character that is not a digit, so "3x" leaves stop short of end
    // and is refused. A number too large for an int sets fault.
    auto [stop, fault] = std::from_chars(text.data(), end, value);
    if (text.empty() || text[0] == '+' || text[0] == '-' || fault != std::errc() || stop != end ||
        value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<QuickBattle> parseBattleOption(const std::string& value, std::string& error) {
    std::size_t colon = value.find(':');
    // Without a colon, substr takes the whole text. "5:2" gives level 5 at difficulty 2, "5" keeps
    // difficulty 1, and "5:" is refused for its empty difficulty.
    std::string levelText = value.substr(0, colon);
    std::optional<int> level = boundedNumber(levelText, 1, 12);
    if (!level) {
        error = "--battle wants a level from 1 to 12, not '" + levelText + "'";
        return std::nullopt;
    }
    QuickBattle battle{*level, 1};
    if (colon != std::string::npos) {
        std::string difficultyText = value.substr(colon + 1);
        std::optional<int> difficulty = boundedNumber(difficultyText, 1, 3);
        if (!difficulty) {
            error = "--battle wants a difficulty from 1 (easy) to 3 (hard) after the colon, not '" +
                    difficultyText + "'";
            return std::nullopt;
        }
        battle.difficulty = *difficulty;
    }
    return battle;
}

void startBattleQuickly(int level, int difficulty) {
    platform::String* path =
        platform::String::createWithFormat("data/modelData/LevelData%d.plist", level);
    LevelDataDef* record = LevelDataDefBLL::create()->createWithFile(path->getCString());
    // The difficulty travels inside the record, so it is written before the event hands the record
    // to the router.
    record->setLevelLv(platform::String::createWithFormat("%d", difficulty));
    ProLoad::gameLoadRes();
    KoSystem::sharedKoSystem()->sendEvent(kEventBattle, record);
}
