/*
 * Plain storage for one player's record. Each setter puts its argument in a RefPtr member and the
 * matching getter hands back the raw pointer held there, so a caller borrows the object and does
 * not own it. init fills no field: a caller sets what it needs after create.
 */
#include "Classes/save/PlayerObject.h"

PlayerObject* PlayerObject::create() {
    return platform::createWithInit<PlayerObject>();
}

bool PlayerObject::init() {
    return true;
}

platform::Array* PlayerObject::getSkills() const {
    return skills.get();
}

void PlayerObject::setSkills(platform::Array* value) {
    skills = value;
}

platform::String* PlayerObject::getMoney() const {
    return money.get();
}

void PlayerObject::setMoney(platform::String* value) {
    money = value;
}

platform::Dictionary* PlayerObject::getCompleteLevels() const {
    return completeLevels.get();
}

void PlayerObject::setCompleteLevels(platform::Dictionary* value) {
    completeLevels = value;
}

platform::String* PlayerObject::getName() const {
    return name.get();
}

void PlayerObject::setName(platform::String* value) {
    name = value;
}

platform::Array* PlayerObject::getTools() const {
    return tools.get();
}

void PlayerObject::setTools(platform::Array* value) {
    tools = value;
}
