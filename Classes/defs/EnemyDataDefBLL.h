#pragma once

#include "Classes/defs/EnemyDataDef.h"
#include "platform/core/Dictionary.h"
#include "platform/core/Ref.h"
#include "platform/core/RefPtr.h"

// Reads the definition file of one enemy kind into a EnemyDataDef, reporting every key it lacks.
class EnemyDataDefBLL : public platform::Ref {
public:
    static EnemyDataDefBLL* create();
    bool init();

    // A new autoreleased record holding the file's values.
    EnemyDataDef* createWithFile(const char* path);

    // The dictionary read by the last createWithFile (empty when that file yielded none), kept
    // so that a caller can change it and write it back.
    platform::RefPtr<platform::Dictionary> dict;
};
