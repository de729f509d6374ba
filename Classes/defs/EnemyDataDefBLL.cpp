/*
 * Binds the keys of an enemy file to the record's setters and leaves the reading, reporting and
 * filling to the shared loader.
 */
#include "Classes/defs/EnemyDataDefBLL.h"

#include "Classes/defs/DefinitionReader.h"

namespace {

// Rows run from top to bottom, so missing keys are reported in this order. No row sets the
// optional flag, so an absent key is both reported and passed to its setter as null.
const DefinitionReader::Field<EnemyDataDef> kFields[] = {
    {.key = "MoneyDrop", .set = &EnemyDataDef::setMoneyDrop},
    {.key = "ArmPathFile", .set = &EnemyDataDef::setArmPathFile},
    {.key = "DiamondDropRote", .set = &EnemyDataDef::setDiamondDropRote},
    {.key = "Speed", .set = &EnemyDataDef::setSpeed},
    {.key = "EnemyName", .set = &EnemyDataDef::setEnemyName},
    {.key = "IsFly", .set = &EnemyDataDef::setIsFly},
    {.key = "EnemyID", .set = &EnemyDataDef::setEnemyID},
    {.key = "DiamoneMax_Min", .set = &EnemyDataDef::setDiamoneMax_Min},
    {.key = "HeadPathFile", .set = &EnemyDataDef::setHeadPathFile},
    {.key = "Blood", .set = &EnemyDataDef::setBlood},
    {.key = "CurrLevel", .set = &EnemyDataDef::setCurrLevel},
    {.key = "Hp", .set = &EnemyDataDef::setHp},
    {.key = "Defence", .set = &EnemyDataDef::setDefence},
};

} // namespace

EnemyDataDefBLL* EnemyDataDefBLL::create() {
    return platform::createWithInit<EnemyDataDefBLL>();
}

bool EnemyDataDefBLL::init() {
    return true;
}

EnemyDataDef* EnemyDataDefBLL::createWithFile(const char* path) {
    // The site is taken here, so all reports of one load name this function. The member dict is
    // replaced on each call.
    return DefinitionReader::load<EnemyDataDef>(path, "EnemyDataDefBLL", kFields, dict,
                                                {__FILE__, __func__, __LINE__});
}
