/*
 * Maps the keys of a world-map button file to the record's setters and runs the shared loader over
 * that table.
 */
#include "Classes/defs/LevelButtonDefBLL.h"

#include "Classes/defs/DefinitionReader.h"

namespace {

// The loader takes the table's length from its type, so a new row needs no count changed
// elsewhere.
const DefinitionReader::Field<LevelButtonDef> kFields[] = {
    {.key = "MapPos", .set = &LevelButtonDef::setMapPos},
    {.key = "OpenPathFile", .set = &LevelButtonDef::setOpenPathFile},
    {.key = "ClosePathFile", .set = &LevelButtonDef::setClosePathFile},
    {.key = "PathPos", .set = &LevelButtonDef::setPathPos},
    {.key = "PathDirection", .set = &LevelButtonDef::setPathDirection},
    {.key = "ButtonID", .set = &LevelButtonDef::setButtonID},
};

} // namespace

LevelButtonDefBLL* LevelButtonDefBLL::create() {
    return platform::createWithInit<LevelButtonDefBLL>();
}

bool LevelButtonDefBLL::init() {
    return true;
}

LevelButtonDef* LevelButtonDefBLL::createWithFile(const char* path) {
    // Even a file that cannot be read gives a record, with all its fields null.
    return DefinitionReader::load<LevelButtonDef>(path, "LevelButtonDefBLL", kFields, dict,
                                                  {__FILE__, __func__, __LINE__});
}
