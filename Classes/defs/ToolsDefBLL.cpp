/*
 * Loads one battle tool definition by giving DefinitionReader a table of file keys and ToolsDef
 * setters.
 */
#include "Classes/defs/ToolsDefBLL.h"

#include "Classes/defs/DefinitionReader.h"

namespace {

const DefinitionReader::Field<ToolsDef> kFields[] = {
    {.key = "Des", .set = &ToolsDef::setDes},
    {.key = "Type", .set = &ToolsDef::setType},
    {.key = "Price", .set = &ToolsDef::setPrice},
    {.key = "Name", .set = &ToolsDef::setName},
    {.key = "ToolsID", .set = &ToolsDef::setToolsID},
    {.key = "ToolsFunc", .set = &ToolsDef::setToolsFunc},
};

} // namespace

ToolsDefBLL* ToolsDefBLL::create() {
    return platform::createWithInit<ToolsDefBLL>();
}

bool ToolsDefBLL::init() {
    return true;
}

// Each call reuses the member dict, so take what you need from it before loading another file with
// the same reader.
ToolsDef* ToolsDefBLL::createWithFile(const char* path) {
    return DefinitionReader::load<ToolsDef>(path, "ToolsDefBLL", kFields, dict,
                                            {__FILE__, __func__, __LINE__});
}
