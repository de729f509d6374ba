/*
 * Carries the settings of one tower kind as unconverted text. TowerDataDefBLL creates the record,
 * and its table leads the value of each file key to one setter here; afterwards the getters lend
 * the stored strings out. The values do not affect each other: no accessor combines two of them,
 * checks a range or supplies a default. Code that needs a number must therefore convert it and
 * decide what a missing value means.
 */
#include "Classes/defs/TowerDataDef.h"

TowerDataDef* TowerDataDef::create() {
    return platform::createWithInit<TowerDataDef>();
}

// Always succeeds. A new record has no values, and every getter returns null until the matching
// setter has run.
bool TowerDataDef::init() {
    return true;
}

// The const covers only the field: the string comes back through a non-const pointer, and a change
// made through it would show to everyone who reads this record.
platform::String* TowerDataDef::getTowerName() const {
    return TowerName.get();
}

// Takes a reference through the RefPtr, so the caller need not keep its own. Passing null empties
// the field again.
void TowerDataDef::setTowerName(platform::String* value) {
    TowerName = value;
}

platform::String* TowerDataDef::getAttDef() const {
    return AttDef.get();
}

void TowerDataDef::setAttDef(platform::String* value) {
    AttDef = value;
}

platform::String* TowerDataDef::getCreateTime() const {
    return CreateTime.get();
}

void TowerDataDef::setCreateTime(platform::String* value) {
    CreateTime = value;
}

platform::String* TowerDataDef::getSaleRotePrice() const {
    return SaleRotePrice.get();
}

void TowerDataDef::setSaleRotePrice(platform::String* value) {
    SaleRotePrice = value;
}

platform::String* TowerDataDef::getName() const {
    return Name.get();
}

void TowerDataDef::setName(platform::String* value) {
    Name = value;
}

platform::String* TowerDataDef::getDescText() const {
    return DescText.get();
}

void TowerDataDef::setDescText(platform::String* value) {
    DescText = value;
}

platform::String* TowerDataDef::getLevelPrice() const {
    return LevelPrice.get();
}

void TowerDataDef::setLevelPrice(platform::String* value) {
    LevelPrice = value;
}

platform::String* TowerDataDef::getSkillRote() const {
    return SkillRote.get();
}

void TowerDataDef::setSkillRote(platform::String* value) {
    SkillRote = value;
}

platform::String* TowerDataDef::getUpLevelPrice() const {
    return UpLevelPrice.get();
}

void TowerDataDef::setUpLevelPrice(platform::String* value) {
    UpLevelPrice = value;
}

// Returns only its own value and does not apply it to AttackRange; any combination of the two is
// up to the caller.
platform::String* TowerDataDef::getAttackRangeRote() const {
    return AttackRangeRote.get();
}

void TowerDataDef::setAttackRangeRote(platform::String* value) {
    AttackRangeRote = value;
}

platform::String* TowerDataDef::getAttTime() const {
    return AttTime.get();
}

void TowerDataDef::setAttTime(platform::String* value) {
    AttTime = value;
}

platform::String* TowerDataDef::getAttackRange() const {
    return AttackRange.get();
}

void TowerDataDef::setAttackRange(platform::String* value) {
    AttackRange = value;
}

platform::String* TowerDataDef::getEnemySpeed() const {
    return EnemySpeed.get();
}

void TowerDataDef::setEnemySpeed(platform::String* value) {
    EnemySpeed = value;
}

platform::String* TowerDataDef::getAttFreqRote() const {
    return AttFreqRote.get();
}

void TowerDataDef::setAttFreqRote(platform::String* value) {
    AttFreqRote = value;
}

// Gives the level text last stored here. Nothing in this class advances it.
platform::String* TowerDataDef::getCurrLevel() const {
    return CurrLevel.get();
}

void TowerDataDef::setCurrLevel(platform::String* value) {
    CurrLevel = value;
}

platform::String* TowerDataDef::getAttTarget() const {
    return AttTarget.get();
}

void TowerDataDef::setAttTarget(platform::String* value) {
    AttTarget = value;
}

platform::String* TowerDataDef::getAttPowerRote() const {
    return AttPowerRote.get();
}

void TowerDataDef::setAttPowerRote(platform::String* value) {
    AttPowerRote = value;
}

platform::String* TowerDataDef::getAttPower() const {
    return AttPower.get();
}

void TowerDataDef::setAttPower(platform::String* value) {
    AttPower = value;
}

platform::String* TowerDataDef::getAttFreq() const {
    return AttFreq.get();
}

void TowerDataDef::setAttFreq(platform::String* value) {
    AttFreq = value;
}

platform::String* TowerDataDef::getIsSky() const {
    return IsSky.get();
}

void TowerDataDef::setIsSky(platform::String* value) {
    IsSky = value;
}
