#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The engine log and the error channel. The engine log goes to the log file when one is open
// and to standard output while the echo is on (it is, unless the shell turns it off); the error
// channel goes to the log file and always to standard error. Both go to a LogCapture instead
// while one is active, so tests can read what was said.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Whether the engine log is also printed on standard output.
void setLogEcho(bool toStandardOutput);
bool logEcho();
// Starts writing the log to the file at `path`, keeping the one there before as `path` + ".1"
// (an older ".1" goes). False, with `reason` set, when the file cannot be written; the log then
// goes on without a file. A file already open is closed first.
bool openLogFile(const std::string& path, std::string& reason);
void closeLogFile();

// A broken precondition: "Assert failed: <message>" on the engine log (and on standard error
// while the engine log is not echoed there), then "<source> function:<function> line:<line>"
// on the error channel. The caller goes on.
// `sourceFile` is a compiler path; it is reported as its top folder and stem, such as
// "Classes/GameBLL" for ".../Classes/battle/GameBLL.cpp".
void reportAssert(const char* message, const char* sourceFile, const char* function, int line);
std::string reportedSourceName(std::string_view sourceFile);

// Collects log lines while alive (one at a time; the newest wins). Lines are not echoed.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    const std::vector<std::string>& errorLines() const { return errorLines_; }
    // Whether some engine-log line contains the text.
    bool contains(std::string_view text) const;
    // The messages of the "Assert failed: " lines, in order.
    std::vector<std::string> assertions() const;
    void clear();

private:
    friend void log(const char*, ...);
    friend void logError(const char*, ...);
    std::vector<std::string> lines_;
    std::vector<std::string> errorLines_;
    LogCapture* previous_ = nullptr;
};

} // namespace platform

#define PLATFORM_ASSERT(condition, message)                                                        \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            ::platform::reportAssert((message), __FILE__, __func__, __LINE__);                     \
        }                                                                                          \
    } while (0)
