#pragma once

#include "Classes/defs/TeachDef.h"
#include "platform/core/Dictionary.h"
#include "platform/core/Ref.h"
#include "platform/core/RefPtr.h"

// Reads the definition file of one tutorial page into a TeachDef, reporting every key it lacks.
class TeachDefBLL : public platform::Ref {
public:
    static TeachDefBLL* create();
    bool init();

    // A new autoreleased record holding the file's values.
    TeachDef* createWithFile(const char* path);

    // The dictionary read by the last createWithFile (empty when that file yielded none), kept
    // so that a caller can change it and write it back.
    platform::RefPtr<platform::Dictionary> dict;
};
