/*
 * Holds the settings of one level as raw text, with a getter and a setter for each value. The
 * table in LevelDataDefBLL binds every setter to a key of the definition file, and the getters
 * then lend the strings to the code that needs them. Nothing is parsed or checked on the way, so
 * numbers, positions and paths are all kept alike. A new setting needs a field, its two accessors
 * and a row in that table.
 */
#include "Classes/defs/LevelDataDef.h"

LevelDataDef* LevelDataDef::create() {
    return platform::createWithInit<LevelDataDef>();
}

bool LevelDataDef::init() {
    return true;
}

// Lends the raw pointer without a reference for the caller; it is null while no value has been
// set, so test it before use.
platform::String* LevelDataDef::getLevelID() const {
    return LevelID.get();
}

void LevelDataDef::setLevelID(platform::String* value) {
    LevelID = value;
}

platform::String* LevelDataDef::getMapEndPos() const {
    return MapEndPos.get();
}

void LevelDataDef::setMapEndPos(platform::String* value) {
    MapEndPos = value;
}

platform::String* LevelDataDef::getEnemys() const {
    return Enemys.get();
}

void LevelDataDef::setEnemys(platform::String* value) {
    Enemys = value;
}

platform::String* LevelDataDef::getTitlePathFile() const {
    return TitlePathFile.get();
}

void LevelDataDef::setTitlePathFile(platform::String* value) {
    TitlePathFile = value;
}

platform::String* LevelDataDef::getLevelLive() const {
    return LevelLive.get();
}

void LevelDataDef::setLevelLive(platform::String* value) {
    LevelLive = value;
}

platform::String* LevelDataDef::getLevelName() const {
    return LevelName.get();
}

void LevelDataDef::setLevelName(platform::String* value) {
    LevelName = value;
}

platform::String* LevelDataDef::getMapPathFile() const {
    return MapPathFile.get();
}

void LevelDataDef::setMapPathFile(platform::String* value) {
    MapPathFile = value;
}

platform::String* LevelDataDef::getMapStartPos() const {
    return MapStartPos.get();
}

void LevelDataDef::setMapStartPos(platform::String* value) {
    MapStartPos = value;
}

platform::String* LevelDataDef::getLevelStar() const {
    return LevelStar.get();
}

void LevelDataDef::setLevelStar(platform::String* value) {
    LevelStar = value;
}

platform::String* LevelDataDef::getLevelDesc() const {
    return LevelDesc.get();
}

void LevelDataDef::setLevelDesc(platform::String* value) {
    LevelDesc = value;
}

platform::String* LevelDataDef::getLevelLv() const {
    return LevelLv.get();
}

void LevelDataDef::setLevelLv(platform::String* value) {
    LevelLv = value;
}

platform::String* LevelDataDef::getLevelMoney() const {
    return LevelMoney.get();
}

void LevelDataDef::setLevelMoney(platform::String* value) {
    LevelMoney = value;
}

// Null is a normal answer here, because the key table marks this one as optional.
platform::String* LevelDataDef::getEarlyBonus() const {
    return EarlyBonus.get();
}

void LevelDataDef::setEarlyBonus(platform::String* value) {
    EarlyBonus = value;
}
