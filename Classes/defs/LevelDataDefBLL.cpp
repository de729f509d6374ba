/*
 * Turns the definition file of one level into a LevelDataDef. The table below names the keys and
 * the setter that takes each value, and createWithFile passes it to the shared DefinitionReader,
 * which does the reading.
 */
#include "Classes/defs/LevelDataDefBLL.h"

#include "Classes/defs/DefinitionReader.h"

namespace {

// The compiler cannot catch a key paired with the wrong setter, since all setters share one
// signature. Only EarlyBonus is optional; a file without it is still complete.
const DefinitionReader::Field<LevelDataDef> kFields[] = {
    {.key = "LevelID", .set = &LevelDataDef::setLevelID},
    {.key = "MapEndPos", .set = &LevelDataDef::setMapEndPos},
    {.key = "Enemys", .set = &LevelDataDef::setEnemys},
    {.key = "TitlePathFile", .set = &LevelDataDef::setTitlePathFile},
    {.key = "LevelLive", .set = &LevelDataDef::setLevelLive},
    {.key = "LevelName", .set = &LevelDataDef::setLevelName},
    {.key = "MapPathFile", .set = &LevelDataDef::setMapPathFile},
    {.key = "MapStartPos", .set = &LevelDataDef::setMapStartPos},
    {.key = "LevelStar", .set = &LevelDataDef::setLevelStar},
    {.key = "LevelDesc", .set = &LevelDataDef::setLevelDesc},
    {.key = "LevelLv", .set = &LevelDataDef::setLevelLv},
    {.key = "LevelMoney", .set = &LevelDataDef::setLevelMoney},
    {.key = "EarlyBonus", .set = &LevelDataDef::setEarlyBonus, .optional = true},
};

} // namespace

LevelDataDefBLL* LevelDataDefBLL::create() {
    return platform::createWithInit<LevelDataDefBLL>();
}

bool LevelDataDefBLL::init() {
    return true;
}

// The braces record this function and line, so the place passed on is here and not inside the
// shared loader.
LevelDataDef* LevelDataDefBLL::createWithFile(const char* path) {
    return DefinitionReader::load<LevelDataDef>(path, "LevelDataDefBLL", kFields, dict,
                                                {__FILE__, __func__, __LINE__});
}
