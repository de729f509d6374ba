/*
 * Formats each message once, then routes it either to the newest live capture or to the log file
 * and the standard streams. The capture, the echo switch and the open file are process-wide state
 * shared by the functions here. Failed assertions go through the same two channels, so a capture
 * can pick them out again by their prefix.
 */
#include "platform/core/Log.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace platform {

namespace {

// Top of a chain of captures linked through `previous_`; null when none is alive.
LogCapture* activeCapture = nullptr;
bool echo = true;
std::FILE* logFile = nullptr;

void toFile(const std::string& line) {
    if (logFile) {
        std::fprintf(logFile, "%s\n", line.c_str());
        // Flushed per line: the file is what is left to read after a crash.
        std::fflush(logFile);
    }
}

// Formatting uses up a va_list, so the measuring pass works on a copy and the writing pass on the
// original. The measured length excludes the closing NUL: "%d" with 42 gives 2, so 3 bytes are
// reserved and the last is trimmed. A formatting error gives an empty string, like an empty
// message.
std::string formatArgs(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

} // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = formatArgs(format, args);
    va_end(args);
    if (activeCapture) {
        activeCapture->lines_.push_back(std::move(line));
        // Captured lines skip the log file as well as standard output.
        return;
    }
    toFile(line);
    if (echo) {
        std::fprintf(stdout, "%s\n", line.c_str());
        std::fflush(stdout);
    }
}

void logError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = formatArgs(format, args);
    va_end(args);
    if (activeCapture) {
        activeCapture->errorLines_.push_back(std::move(line));
        return;
    }
    toFile(line);
    std::fprintf(stderr, "%s\n", line.c_str());
}

void setLogEcho(bool toStandardOutput) {
    echo = toStandardOutput;
}

bool logEcho() {
    return echo;
}

bool openLogFile(const std::string& path, std::string& reason) {
    // Closing comes before the rename; otherwise an open log at the same path would go on being
    // written under its ".1" name.
    closeLogFile();
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
        std::filesystem::rename(path, path + ".1", error);
        if (error) {
            reason = "cannot keep the previous log as " + path + ".1: " + error.message();
            return false;
        }
    }
    logFile = std::fopen(path.c_str(), "w");
    if (!logFile) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

void closeLogFile() {
    if (logFile) {
        std::fclose(logFile);
        logFile = nullptr;
    }
}

std::string reportedSourceName(std::string_view sourceFile) {
    std::size_t slash = sourceFile.find_last_of('/');
    std::string_view fileName =
        slash == std::string_view::npos ? sourceFile : sourceFile.substr(slash + 1);
    std::string_view stem = fileName.substr(0, fileName.find_last_of('.'));
    // The order decides when several folders match: /w/src/Classes/battle/GameBLL.cpp gives
    // Classes/GameBLL, because "src/" is tried last. The check on the preceding character keeps
    // MyClasses/ from passing as Classes/.
    for (std::string_view top : {"Classes/", "platform/", "tests/", "src/"}) {
        std::size_t at = sourceFile.rfind(top);
        if (at != std::string_view::npos && (at == 0 || sourceFile[at - 1] == '/')) {
            return std::string(top) + std::string(stem);
        }
    }
    return std::string(stem);
}

void reportAssert(const char* message, const char* sourceFile, const char* function, int line) {
    log("Assert failed: %s", message ? message : "");
    if (!activeCapture && !echo) {
        std::fprintf(stderr, "Assert failed: %s\n", message ? message : "");
    }
    logError("%s function:%s line:%d", reportedSourceName(sourceFile).c_str(), function, line);
}

LogCapture::LogCapture() : previous_(activeCapture) {
    activeCapture = this;
}

// Captures must end in the reverse order of their creation, as nested scopes do, for the right one
// to become active again.
LogCapture::~LogCapture() {
    activeCapture = previous_;
}

bool LogCapture::contains(std::string_view text) const {
    for (const std::string& line : lines_) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> LogCapture::assertions() const {
    // Must match the text `reportAssert` logs, or no message is found.
    static constexpr std::string_view prefix = "Assert failed: ";
    std::vector<std::string> messages;
    for (const std::string& line : lines_) {
        if (line.starts_with(prefix)) {
            messages.push_back(line.substr(prefix.size()));
        }
    }
    return messages;
}

void LogCapture::clear() {
    lines_.clear();
    errorLines_.clear();
}

} // namespace platform
