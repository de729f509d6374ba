/*
 * Wraps one C file handle that is null whenever nothing is open; `write` adds no line break, so
 * the caller's text must carry its own.
 */
#include "Classes/replay/ReplayWriter.h"

#include <cerrno>
#include <cstring>

bool ReplayWriter::open(const std::string& path, std::string& error) {
    close();
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

bool ReplayWriter::write(const std::string& line, std::string& error) {
    if (!file_) {
        error = "the file is not open";
        return false;
    }
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0) {
        // Read before closing, since fclose may change errno.
        error = std::strerror(errno);
        close();
        return false;
    }
    return true;
}

void ReplayWriter::close() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
}
