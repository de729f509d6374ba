/*
 * Keeps the text values of one skill between loading and use. The reader in SkillDefBLL fills the
 * fields through the setters, and the getters return what was stored, unconverted, or null for a
 * value that was never set.
 */
#include "Classes/defs/SkillDef.h"

SkillDef* SkillDef::create() {
    return platform::createWithInit<SkillDef>();
}

bool SkillDef::init() {
    return true;
}

platform::String* SkillDef::getFuncDes() const {
    return FuncDes.get();
}

// Replaces the held string. The RefPtr gives up its reference to the old one, so a raw pointer
// fetched earlier may no longer be valid after this call.
void SkillDef::setFuncDes(platform::String* value) {
    FuncDes = value;
}

platform::String* SkillDef::getSkillID() const {
    return SkillID.get();
}

void SkillDef::setSkillID(platform::String* value) {
    SkillID = value;
}

platform::String* SkillDef::getIconPath() const {
    return IconPath.get();
}

void SkillDef::setIconPath(platform::String* value) {
    IconPath = value;
}

platform::String* SkillDef::getType() const {
    return Type.get();
}

void SkillDef::setType(platform::String* value) {
    Type = value;
}

platform::String* SkillDef::getPrice() const {
    return Price.get();
}

void SkillDef::setPrice(platform::String* value) {
    Price = value;
}

platform::String* SkillDef::getName() const {
    return Name.get();
}

void SkillDef::setName(platform::String* value) {
    Name = value;
}

platform::String* SkillDef::getDes() const {
    return Des.get();
}

void SkillDef::setDes(platform::String* value) {
    Des = value;
}

platform::String* SkillDef::getSkillFunc() const {
    return SkillFunc.get();
}

void SkillDef::setSkillFunc(platform::String* value) {
    SkillFunc = value;
}
