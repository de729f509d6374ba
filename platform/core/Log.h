#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The engine log (standard output) and the error channel (standard error). Both go to a
// LogCapture instead while one is active, so tests can read what was said.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A broken precondition: "Assert failed: <message>" on the engine log, then
// "<source> function:<function> line:<line>" on the error channel. The caller goes on.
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
