/*
 * Fills a TeachDef from the definition file of one tutorial page. The table says which setter
 * receives the value of which key, and createWithFile gives it to DefinitionReader together with
 * dict, where the dictionary that was read is kept.
 */
#include "Classes/defs/TeachDefBLL.h"

#include "Classes/defs/DefinitionReader.h"

namespace {

// Every key here is required. Renaming one means changing the definition files too, as the text
// must match.
const DefinitionReader::Field<TeachDef> kFields[] = {
    {.key = "TipFile", .set = &TeachDef::setTipFile},
    {.key = "TeachID", .set = &TeachDef::setTeachID},
    {.key = "TipPos", .set = &TeachDef::setTipPos},
    {.key = "ArrowDirection", .set = &TeachDef::setArrowDirection},
    {.key = "ArrowFile", .set = &TeachDef::setArrowFile},
    {.key = "WindowPos", .set = &TeachDef::setWindowPos},
    {.key = "Name", .set = &TeachDef::setName},
    {.key = "WindowsFile", .set = &TeachDef::setWindowsFile},
    {.key = "ArrowPos", .set = &TeachDef::setArrowPos},
    {.key = "TeachDes", .set = &TeachDef::setTeachDes},
};

} // namespace

TeachDefBLL* TeachDefBLL::create() {
    return platform::createWithInit<TeachDefBLL>();
}

bool TeachDefBLL::init() {
    return true;
}

TeachDef* TeachDefBLL::createWithFile(const char* path) {
    return DefinitionReader::load<TeachDef>(path, "TeachDefBLL", kFields, dict,
                                            {__FILE__, __func__, __LINE__});
}
