#pragma once

#include <string>

// File helpers for the per-kind tower data files.
class KoFile {
public:
    // The writable directory (which already ends with a separator) followed by `name`.
    static std::string getLocalWritePath(const char* name);
    static bool isFileExist(const char* path);
};
