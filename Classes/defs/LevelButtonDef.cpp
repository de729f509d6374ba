/*
 * Holds the texts of one world-map button between the loader that sets them and the code that
 * reads them, with no conversion on the way.
 */
#include "Classes/defs/LevelButtonDef.h"

LevelButtonDef* LevelButtonDef::create() {
    return platform::createWithInit<LevelButtonDef>();
}

bool LevelButtonDef::init() {
    return true;
}

platform::String* LevelButtonDef::getMapPos() const {
    return MapPos.get();
}

void LevelButtonDef::setMapPos(platform::String* value) {
    // The record shares ownership of the text, and setting again lets go of the earlier one.
    MapPos = value;
}

platform::String* LevelButtonDef::getOpenPathFile() const {
    return OpenPathFile.get();
}

void LevelButtonDef::setOpenPathFile(platform::String* value) {
    OpenPathFile = value;
}

platform::String* LevelButtonDef::getClosePathFile() const {
    return ClosePathFile.get();
}

void LevelButtonDef::setClosePathFile(platform::String* value) {
    ClosePathFile = value;
}

platform::String* LevelButtonDef::getPathPos() const {
    return PathPos.get();
}

void LevelButtonDef::setPathPos(platform::String* value) {
    PathPos = value;
}

platform::String* LevelButtonDef::getPathDirection() const {
    return PathDirection.get();
}

void LevelButtonDef::setPathDirection(platform::String* value) {
    PathDirection = value;
}

platform::String* LevelButtonDef::getButtonID() const {
    // Null means the key was missing or never set, so check before using the text.
    return ButtonID.get();
}

void LevelButtonDef::setButtonID(platform::String* value) {
    ButtonID = value;
}
