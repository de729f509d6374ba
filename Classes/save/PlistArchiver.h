#pragma once

#include <string>

#include "platform/core/Dictionary.h"

// Loads and writes the save files, which live in the writable directory.
class PlistArchiver {
public:
    // The writable directory, ending with a path separator.
    static std::string filePathArchived();
    static std::string filePathArchivedAppendingFileName(const char* name);
    static bool isXmlFileExist(const char* path);
    // The save file's dictionary (autoreleased), or null when the file does not exist or
    // cannot be read as one.
    static platform::Dictionary* dictionaryWithContentsOfFile(const char* name);

    // The save file's dictionary when it is usable: readable, and holding requiredKey as text.
    // Null when there is no file (the first run) or when it is not usable; an unusable file
    // is first moved aside as "<name>.corrupt" (or "<name>.corrupt.2" and so on, never over
    // an earlier one), so that starting afresh destroys nothing the player had.
    static platform::Dictionary* usableSave(const char* name, const char* requiredKey);
    // Writes the save to the full path atomically; on failure says so in the log and answers
    // false, leaving the old file whole.
    static bool writeSave(const platform::Dictionary& save, const std::string& path);
};
