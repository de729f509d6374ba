/*
 * Loads one skill definition: the table pairs every file key with its SkillDef setter, and
 * createWithFile hands the table to DefinitionReader along with the path.
 */
#include "Classes/defs/SkillDefBLL.h"

#include "Classes/defs/DefinitionReader.h"

namespace {

// No row is marked optional, so a file is expected to hold each of these keys.
const DefinitionReader::Field<SkillDef> kFields[] = {
    {.key = "FuncDes", .set = &SkillDef::setFuncDes},
    {.key = "SkillID", .set = &SkillDef::setSkillID},
    {.key = "IconPath", .set = &SkillDef::setIconPath},
    {.key = "Type", .set = &SkillDef::setType},
    {.key = "Price", .set = &SkillDef::setPrice},
    {.key = "Name", .set = &SkillDef::setName},
    {.key = "Des", .set = &SkillDef::setDes},
    {.key = "SkillFunc", .set = &SkillDef::setSkillFunc},
};

} // namespace

SkillDefBLL* SkillDefBLL::create() {
    return platform::createWithInit<SkillDefBLL>();
}

bool SkillDefBLL::init() {
    return true;
}

SkillDef* SkillDefBLL::createWithFile(const char* path) {
    return DefinitionReader::load<SkillDef>(path, "SkillDefBLL", kFields, dict,
                                            {__FILE__, __func__, __LINE__});
}
