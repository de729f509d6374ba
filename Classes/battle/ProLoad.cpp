/*
 * Registers a fixed list of armature files, one after another, with the shared manager; nothing is
 * reported back, so the caller learns nothing about the outcome.
 */
#include "Classes/battle/ProLoad.h"

#include "platform/armature/ArmatureDataManager.h"

void ProLoad::gameLoadRes() {
    static const char* const files[] = {
        "data/imgs/boob.ExportJson",      "data/imgs/ta1_3.ExportJson",
        "data/imgs/ta4_6.ExportJson",     "data/imgs/ta7_9.ExportJson",
        "data/imgs/td_1_3.ExportJson",    "data/imgs/tajianzhao.ExportJson",
        "data/imgs/tashengji.ExportJson",
    };
    for (const char* file : files) {
        platform::ArmatureDataManager::shared().addArmatureFileInfo(file);
    }
}
