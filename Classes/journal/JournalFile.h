#pragma once

#include <string>
#include <string_view>

// The battle journal's file on the disk: lines appended straight to the system (so a game
// killed between two writes leaves every line written whole), made durable on request.
class JournalFile {
public:
    JournalFile() = default;
    ~JournalFile() { close(); }
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    // Starts the file empty (`fresh`) or goes on at its end. False, with `error` saying why,
    // when it cannot be opened.
    bool open(const std::string& path, bool fresh, std::string& error);
    // False, with `error`, when not all of `bytes` reached the file.
    bool append(std::string_view bytes, std::string& error);
    // The file's data on the disk itself, not only handed to the system; waits for the disk.
    bool sync(std::string& error);
    void close();
    bool isOpen() const { return descriptor_ >= 0; }

private:
    int descriptor_ = -1;
};
