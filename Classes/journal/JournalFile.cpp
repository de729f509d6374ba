/*
 * Wraps one POSIX descriptor, which is -1 while no file is open; append() and sync() report an
 * error in that state.
 */
#include "Classes/journal/JournalFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool JournalFile::open(const std::string& path, bool fresh, std::string& error) {
    close();
    // O_APPEND puts each write at the file's end, and O_CLOEXEC keeps the descriptor from programs
    // started by exec.
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (fresh ? O_TRUNC : O_APPEND);
    descriptor_ = ::open(path.c_str(), flags, 0644);
    if (descriptor_ < 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

bool JournalFile::append(std::string_view bytes, std::string& error) {
    if (descriptor_ < 0) {
        error = "the file is not open";
        return false;
    }
    while (!bytes.empty()) {
        ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // Zero bytes written counts as a failure, since trying again could loop forever.
        if (written <= 0) {
            error = written < 0 ? std::strerror(errno) : "nothing was written";
            return false;
        }
        // The system may take only part: if 60 of 100 bytes went, the next turn writes the other
        // 40.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool JournalFile::sync(std::string& error) {
    if (descriptor_ < 0) {
        error = "the file is not open";
        return false;
    }
    if (::fdatasync(descriptor_) != 0 && errno != EINVAL) { // EINVAL: a file that cannot be synced
        error = std::strerror(errno);
        return false;
    }
    return true;
}

void JournalFile::close() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        // Back at -1, a second close(), as from the destructor, does nothing.
        descriptor_ = -1;
    }
}
