/*
 * Keeps the text values of one battle tool, written by the reader in ToolsDefBLL and read back
 * through the getters. A price stays text as well, so arithmetic needs a conversion first.
 */
#include "Classes/defs/ToolsDef.h"

ToolsDef* ToolsDef::create() {
    return platform::createWithInit<ToolsDef>();
}

bool ToolsDef::init() {
    return true;
}

platform::String* ToolsDef::getDes() const {
    return Des.get();
}

void ToolsDef::setDes(platform::String* value) {
    Des = value;
}

// Returns text and not a number or an enum value, so comparing the pointer with another string's
// pointer does not compare their contents.
platform::String* ToolsDef::getType() const {
    return Type.get();
}

void ToolsDef::setType(platform::String* value) {
    Type = value;
}

platform::String* ToolsDef::getPrice() const {
    return Price.get();
}

void ToolsDef::setPrice(platform::String* value) {
    Price = value;
}

platform::String* ToolsDef::getName() const {
    return Name.get();
}

void ToolsDef::setName(platform::String* value) {
    Name = value;
}

platform::String* ToolsDef::getToolsID() const {
    return ToolsID.get();
}

void ToolsDef::setToolsID(platform::String* value) {
    ToolsID = value;
}

platform::String* ToolsDef::getToolsFunc() const {
    return ToolsFunc.get();
}

void ToolsDef::setToolsFunc(platform::String* value) {
    ToolsFunc = value;
}
