/*
 * Joins a file name to the platform's writable directory and asks whether a path exists.
 */
#include "Classes/tower/KoFile.h"

#include "platform/core/FileUtils.h"

std::string KoFile::getLocalWritePath(const char* name) {
    return platform::FileUtils::shared().getWritablePath() + name;
}

bool KoFile::isFileExist(const char* path) {
    return platform::FileUtils::shared().isFileExist(path);
}
