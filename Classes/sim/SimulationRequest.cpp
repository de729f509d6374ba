/*
 * Checks the texts given to --simulate, --player, --speed and --format and turns them into values
 * for a request. Each parser hands over a value only on success; otherwise it sets an error that
 * quotes the rejected text and leaves the caller's value as it was.
 */
#include "Classes/sim/SimulationRequest.h"

#include "Classes/battle/BattleQuickStart.h"
#include "Classes/sim/AutoPlayer.h"

namespace {
// These bounds make "all" 12 x 3 = 36 battles. The error text in parseBattles spells out the same
// ranges by hand and has to follow any change.
constexpr int kLevels = 12;
constexpr int kDifficulties = 3;
} // namespace

std::optional<std::vector<SimulationRequest::Battle>>
SimulationRequest::parseBattles(const std::string& text, std::string& error) {
    std::vector<Battle> battles;
    if (text == "all") {
        for (int level = 1; level <= kLevels; ++level) {
            for (int difficulty = 1; difficulty <= kDifficulties; ++difficulty) {
                battles.push_back({level, difficulty});
            }
        }
        return battles;
    }
    // The same numbers as --battle takes.
    std::optional<QuickBattle> battle = parseBattleOption(text, error);
    if (!battle) {
        // Replaces whatever parseBattleOption put in error, so that the message names --simulate
        // and mentions "all".
        error = "--simulate wants all, LEVEL or LEVEL:DIFFICULTY (level 1 to 12, difficulty 1 "
                "to 3), not '" +
                text + "'";
        return std::nullopt;
    }
    battles.push_back({battle->level, battle->difficulty});
    return battles;
}

bool SimulationRequest::parsePlayer(const std::string& text, std::string& player,
                                    std::string& error) {
    // The player made here is dropped at once. Creating it tests the name with the same call
    // SimulationRun::run makes later for every battle.
    if (!AutoPlayer::create(text)) {
        std::string known;
        for (const std::string& name : AutoPlayer::names()) {
            known += (known.empty() ? "" : ", ") + name;
        }
        error = "--player knows " + known + ", not '" + text + "'";
        return false;
    }
    player = text;
    return true;
}

bool SimulationRequest::parseSpeed(const std::string& text, int& speed, std::string& error) {
    // The whole text is compared and no number is read, so "02" and "2x" are refused.
    if (text != "1" && text != "2") {
        error = "--speed wants 1 or 2, not '" + text + "'";
        return false;
    }
    speed = text == "1" ? 1 : 2;
    return true;
}

bool SimulationRequest::parseFormat(const std::string& text, Format& format, std::string& error) {
    if (text == "table") {
        format = Format::Table;
    } else if (text == "json") {
        format = Format::Json;
    } else {
        error = "--format wants table or json, not '" + text + "'";
        return false;
    }
    return true;
}
