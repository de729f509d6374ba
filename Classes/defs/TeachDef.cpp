/*
 * Stores the text values of one tutorial page. TeachDefBLL supplies the setters to the shared
 * reader as member pointers, so they are called by key and not by name. The getters then return
 * the strings as stored, and turning a position or a direction into something usable is left to
 * the caller.
 */
#include "Classes/defs/TeachDef.h"

TeachDef* TeachDef::create() {
    return platform::createWithInit<TeachDef>();
}

// Cannot fail and has nothing to prepare, as the fields begin as empty RefPtrs.
bool TeachDef::init() {
    return true;
}

platform::String* TeachDef::getTipFile() const {
    return TipFile.get();
}

void TeachDef::setTipFile(platform::String* value) {
    TipFile = value;
}

platform::String* TeachDef::getTeachID() const {
    return TeachID.get();
}

void TeachDef::setTeachID(platform::String* value) {
    TeachID = value;
}

platform::String* TeachDef::getTipPos() const {
    return TipPos.get();
}

void TeachDef::setTipPos(platform::String* value) {
    TipPos = value;
}

platform::String* TeachDef::getArrowDirection() const {
    return ArrowDirection.get();
}

void TeachDef::setArrowDirection(platform::String* value) {
    ArrowDirection = value;
}

platform::String* TeachDef::getArrowFile() const {
    return ArrowFile.get();
}

void TeachDef::setArrowFile(platform::String* value) {
    ArrowFile = value;
}

platform::String* TeachDef::getWindowPos() const {
    return WindowPos.get();
}

void TeachDef::setWindowPos(platform::String* value) {
    WindowPos = value;
}

platform::String* TeachDef::getName() const {
    return Name.get();
}

void TeachDef::setName(platform::String* value) {
    Name = value;
}

// The spelling has an s that WindowPos lacks; the file key is spelled the same way.
platform::String* TeachDef::getWindowsFile() const {
    return WindowsFile.get();
}

void TeachDef::setWindowsFile(platform::String* value) {
    WindowsFile = value;
}

platform::String* TeachDef::getArrowPos() const {
    return ArrowPos.get();
}

void TeachDef::setArrowPos(platform::String* value) {
    ArrowPos = value;
}

platform::String* TeachDef::getTeachDes() const {
    return TeachDes.get();
}

void TeachDef::setTeachDes(platform::String* value) {
    TeachDes = value;
}
