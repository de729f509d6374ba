#pragma once

#include "Classes/defs/TowerDataDef.h"
#include "platform/core/Dictionary.h"
#include "platform/core/Ref.h"
#include "platform/core/RefPtr.h"

// Reads the definition file of one tower kind into a TowerDataDef, reporting every key it lacks.
class TowerDataDefBLL : public platform::Ref {
public:
    static TowerDataDefBLL* create();
    bool init();

    // A new autoreleased record holding the file's values.
    TowerDataDef* createWithFile(const char* path);

    // The dictionary read by the last createWithFile (empty when that file yielded none), kept
    // so that a caller can change it and write it back.
    platform::RefPtr<platform::Dictionary> dict;
};
