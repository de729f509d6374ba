/*
 * Swaps the game's writable path for a new temporary folder and later swaps it back. The
 * constructor clears out leftovers, makes the folder, remembers the old path setting and reloads
 * the settings; the destructor undoes that. An empty folder_ marks a failed start, and then
 * neither side touches the path.
 */
#include "Classes/replay/ScratchSaveFolder.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/FileUtils.h"
#include "platform/core/Settings.h"

namespace {

constexpr std::string_view kPrefix = "ramparts-save-";

// A folder named for a process that no longer runs (and made by this user) was left by a run
// that was killed before it could remove it.
bool abandoned(const std::filesystem::directory_entry& entry) {
    std::string name = entry.path().filename().string();
    if (!name.starts_with(kPrefix) || !entry.is_directory()) {
        return false;
    }
    // From "ramparts-save-4711-aB3xYz" strtol reads 4711 and stops at the hyphen; a name without
    // digits there gives 0 and is refused below.
    long owner = std::strtol(name.c_str() + kPrefix.size(), nullptr, 10);
    struct stat status = {};
    if (owner <= 0 || ::stat(entry.path().c_str(), &status) != 0 || status.st_uid != ::getuid()) {
        return false;
    }
    // Signal 0 delivers nothing and only tests for the process. ESRCH alone means it is gone:
    // EPERM is also a failure, but the process exists.
    return ::kill(static_cast<pid_t>(owner), 0) != 0 && errno == ESRCH;
}

} // namespace

void ScratchSaveFolder::removeAbandoned(const std::filesystem::path& under) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(under, error)) {
        if (abandoned(entry)) {
            std::filesystem::remove_all(entry.path(), error);
        }
    }
}

ScratchSaveFolder::ScratchSaveFolder() {
    std::error_code error;
    std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) {
        return;
    }
    removeAbandoned(temporary);
    std::string pattern =
        (temporary / (std::string(kPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
    // mkdtemp replaces the six X's in place, so pattern holds the real name afterwards.
    if (!mkdtemp(pattern.data())) {
        return;
    }
    folder_ = pattern + "/";
    // Read before the switch, or the destructor would restore the scratch path.
    previous_ = platform::FileUtils::shared().getWritablePathSetting();
    platform::FileUtils::shared().setWritablePath(folder_);
    platform::Settings::shared().reload();
}

ScratchSaveFolder::~ScratchSaveFolder() {
    if (folder_.empty()) {
        return;
    }
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
    platform::FileUtils::shared().setWritablePath(previous_);
    platform::Settings::shared().reload();
}
