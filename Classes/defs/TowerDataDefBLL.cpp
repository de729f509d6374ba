/*
 * Builds a TowerDataDef from the definition file of one tower kind. createWithFile passes the
 * path, the key table and dict to the shared DefinitionReader, which returns the record; the
 * dictionary stays in dict for a caller that wants to change and rewrite it.
 */
#include "Classes/defs/TowerDataDefBLL.h"

#include "Classes/defs/DefinitionReader.h"

namespace {

// Each row needs the exact key text and its own setter: a row that repeated another row's setter
// would compile, yet both values would land in one field. All rows are required ones.
const DefinitionReader::Field<TowerDataDef> kFields[] = {
    {.key = "TowerName", .set = &TowerDataDef::setTowerName},
    {.key = "AttDef", .set = &TowerDataDef::setAttDef},
    {.key = "CreateTime", .set = &TowerDataDef::setCreateTime},
    {.key = "SaleRotePrice", .set = &TowerDataDef::setSaleRotePrice},
    {.key = "Name", .set = &TowerDataDef::setName},
    {.key = "DescText", .set = &TowerDataDef::setDescText},
    {.key = "LevelPrice", .set = &TowerDataDef::setLevelPrice},
    {.key = "SkillRote", .set = &TowerDataDef::setSkillRote},
    {.key = "UpLevelPrice", .set = &TowerDataDef::setUpLevelPrice},
    {.key = "AttackRangeRote", .set = &TowerDataDef::setAttackRangeRote},
    {.key = "AttTime", .set = &TowerDataDef::setAttTime},
    {.key = "AttackRange", .set = &TowerDataDef::setAttackRange},
    {.key = "EnemySpeed", .set = &TowerDataDef::setEnemySpeed},
    {.key = "AttFreqRote", .set = &TowerDataDef::setAttFreqRote},
    {.key = "CurrLevel", .set = &TowerDataDef::setCurrLevel},
    {.key = "AttTarget", .set = &TowerDataDef::setAttTarget},
    {.key = "AttPowerRote", .set = &TowerDataDef::setAttPowerRote},
    {.key = "AttPower", .set = &TowerDataDef::setAttPower},
    {.key = "AttFreq", .set = &TowerDataDef::setAttFreq},
    {.key = "IsSky", .set = &TowerDataDef::setIsSky},
};

} // namespace

TowerDataDefBLL* TowerDataDefBLL::create() {
    return platform::createWithInit<TowerDataDefBLL>();
}

bool TowerDataDefBLL::init() {
    return true;
}

// The template argument must match the type in the table, because the member pointers belong to
// TowerDataDef.
TowerDataDef* TowerDataDefBLL::createWithFile(const char* path) {
    return DefinitionReader::load<TowerDataDef>(path, "TowerDataDefBLL", kFields, dict,
                                                {__FILE__, __func__, __LINE__});
}
