#pragma once

#include <optional>
#include <string>

// A battle chosen on the command line: level 1 to 12, difficulty 1 (easy) to 3 (hard).
struct QuickBattle {
    int level = 1;
    int difficulty = 1;
};

// "--battle LEVEL[:DIFFICULTY]" for players and testers: LEVEL 1 to 12, DIFFICULTY 1 (easy,
// the default) to 3 (hard), both plain decimal numbers. Anything else is refused with a
// message in `error`.
std::optional<QuickBattle> parseBattleOption(const std::string& value, std::string& error);

// Loads "data/modelData/LevelData<level>.plist", writes the difficulty into the record's
// "LevelLv", preloads the battle's armatures and sends the router's battle event, as the
// world map does once the player has chosen.
void startBattleQuickly(int level, int difficulty);
