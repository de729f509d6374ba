#pragma once

#include "Classes/defs/ToolsDef.h"
#include "platform/core/Dictionary.h"
#include "platform/core/Ref.h"
#include "platform/core/RefPtr.h"

// Reads the definition file of one battle tool into a ToolsDef, reporting every key it lacks.
class ToolsDefBLL : public platform::Ref {
public:
    static ToolsDefBLL* create();
    bool init();

    // A new autoreleased record holding the file's values.
    ToolsDef* createWithFile(const char* path);

    // The dictionary read by the last createWithFile (empty when that file yielded none), kept
    // so that a caller can change it and write it back.
    platform::RefPtr<platform::Dictionary> dict;
};
