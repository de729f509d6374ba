/*
 * Stores and hands back the texts of one enemy record without parsing or checking them. A loader
 * creates the record empty and fills it through the setters, after which consumers read it through
 * the getters. The fields are independent of each other, so the setters may run in any order.
 */
#include "Classes/defs/EnemyDataDef.h"

EnemyDataDef* EnemyDataDef::create() {
    return platform::createWithInit<EnemyDataDef>();
}

// There is nothing to prepare: the fields start out null and stay so until a setter runs.
bool EnemyDataDef::init() {
    return true;
}

platform::String* EnemyDataDef::getMoneyDrop() const {
    // The caller gets a plain pointer to the record's own reference. It may be null, and a caller
    // that keeps it beyond the record's life must hold its own reference.
    return MoneyDrop.get();
}

void EnemyDataDef::setMoneyDrop(platform::String* value) {
    // The counted reference keeps the text alive with the record; passing null empties the field.
    MoneyDrop = value;
}

platform::String* EnemyDataDef::getArmPathFile() const {
    return ArmPathFile.get();
}

void EnemyDataDef::setArmPathFile(platform::String* value) {
    ArmPathFile = value;
}

platform::String* EnemyDataDef::getDiamondDropRote() const {
    return DiamondDropRote.get();
}

void EnemyDataDef::setDiamondDropRote(platform::String* value) {
    DiamondDropRote = value;
}

platform::String* EnemyDataDef::getSpeed() const {
    return Speed.get();
}

void EnemyDataDef::setSpeed(platform::String* value) {
    Speed = value;
}

platform::String* EnemyDataDef::getEnemyName() const {
    return EnemyName.get();
}

void EnemyDataDef::setEnemyName(platform::String* value) {
    EnemyName = value;
}

platform::String* EnemyDataDef::getIsFly() const {
    // This is the text itself, so a non-null result says only that the key was present, not what
    // its value means.
    return IsFly.get();
}

void EnemyDataDef::setIsFly(platform::String* value) {
    IsFly = value;
}

platform::String* EnemyDataDef::getEnemyID() const {
    return EnemyID.get();
}

void EnemyDataDef::setEnemyID(platform::String* value) {
    EnemyID = value;
}

platform::String* EnemyDataDef::getDiamoneMax_Min() const {
    // The value stays one text here; taking it apart is left to the consumer.
    return DiamoneMax_Min.get();
}

void EnemyDataDef::setDiamoneMax_Min(platform::String* value) {
    DiamoneMax_Min = value;
}

platform::String* EnemyDataDef::getHeadPathFile() const {
    return HeadPathFile.get();
}

void EnemyDataDef::setHeadPathFile(platform::String* value) {
    HeadPathFile = value;
}

platform::String* EnemyDataDef::getBlood() const {
    return Blood.get();
}

void EnemyDataDef::setBlood(platform::String* value) {
    Blood = value;
}

platform::String* EnemyDataDef::getCurrLevel() const {
    return CurrLevel.get();
}

void EnemyDataDef::setCurrLevel(platform::String* value) {
    CurrLevel = value;
}

platform::String* EnemyDataDef::getHp() const {
    return Hp.get();
}

void EnemyDataDef::setHp(platform::String* value) {
    Hp = value;
}

platform::String* EnemyDataDef::getDefence() const {
    return Defence.get();
}

void EnemyDataDef::setDefence(platform::String* value) {
    Defence = value;
}
