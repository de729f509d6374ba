#pragma once

#include <cstdio>
#include <string>

// Writes a replay file line by line, each line on its way to the disk before the next, so
// that a game that dies mid-battle leaves a file that is whole up to its last line.
class ReplayWriter {
public:
    ReplayWriter() = default;
    ~ReplayWriter() { close(); }
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    // Starts the file anew. False, with `error` saying why, when it cannot be created.
    bool open(const std::string& path, std::string& error);
    // False, with `error` saying why, when the line did not reach the file; the file is then
    // closed.
    bool write(const std::string& line, std::string& error);
    void close();
    bool isOpen() const { return file_ != nullptr; }

private:
    std::FILE* file_ = nullptr;
};
