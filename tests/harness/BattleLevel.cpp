/*
 * Turns a plain set of strings into a level record, wrapping each in a platform string, while the
 * map file, route ends and star count stay fixed.
 */
#include "BattleLevel.h"

#include "Classes/defs/LevelDataDef.h"
#include "platform/core/String.h"

namespace testing_support {

LevelDataDef* battleLevelRecord(const BattleLevel& values) {
    LevelDataDef* level = LevelDataDef::create();
    auto text = [](const std::string& value) { return platform::String::create(value); };
    level->setLevelID(text(values.id));
    level->setLevelLv(text(values.lv));
    level->setLevelLive(text(values.lives));
    level->setLevelMoney(text(values.money));
    level->setEnemys(text(values.enemys));
    level->setMapPathFile(text("data/maps/battle.tmx"));
    level->setMapStartPos(text("{0,2}"));
    level->setMapEndPos(text("{9,4}"));
    level->setLevelStar(text("0"));
    // An unset bonus skips the setter altogether, which is not the same as storing an empty
    // string.
    if (values.earlyBonus) {
        level->setEarlyBonus(text(*values.earlyBonus));
    }
    return level;
}

} // namespace testing_support
