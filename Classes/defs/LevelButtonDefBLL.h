#pragma once

#include "Classes/defs/LevelButtonDef.h"
#include "platform/core/Dictionary.h"
#include "platform/core/Ref.h"
#include "platform/core/RefPtr.h"

// Reads the definition file of one world-map button into a LevelButtonDef, reporting every key it
// lacks.
class LevelButtonDefBLL : public platform::Ref {
public:
    static LevelButtonDefBLL* create();
    bool init();

    // A new autoreleased record holding the file's values.
    LevelButtonDef* createWithFile(const char* path);

    // The dictionary read by the last createWithFile (empty when that file yielded none), kept
    // so that a caller can change it and write it back.
    platform::RefPtr<platform::Dictionary> dict;
};
