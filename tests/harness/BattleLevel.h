#pragma once

#include <optional>
#include <string>

#include "Classes/defs/LevelDataDef.h"

namespace testing_support {

// The values of a level record on the fixtures' battle map.
struct BattleLevel {
    std::string id = "3";
    std::string lv = "2";
    std::string lives = "10";
    std::string money = "200";
    std::string enemys = "1-2-0|1-1-0";
    std::optional<std::string> earlyBonus = std::nullopt; // none: the key is missing
};

// The record of such a level as the world map's information popup hands it to the router: the
// map "data/maps/battle.tmx", whose route runs from tile (0, 2) to (9, 4), and no stars yet.
LevelDataDef* battleLevelRecord(const BattleLevel& values);

} // namespace testing_support
