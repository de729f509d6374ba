/*
 * Resolves resource names to paths, reads files, and supplies the folders for saves, settings and
 * state. A relative name is tried in the localized folder, then in the search paths in order, and
 * finally falls back to the resource root. The folder for saves is worked out on first use, and a
 * folder set by the caller or by RAMPARTS_SAVE_DIR also takes in settings and state. Writes go to
 * a temporary file that is renamed over the target, so a failure before the rename leaves the
 * previous file in place.
 */
#include "platform/core/FileUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/core/PageStorage.h"
#include "platform/core/SaveFolder.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// How far above the executable's folder data/ may sit: bin/, build/<name>/ and the like.
constexpr int kExecutableParentsSearched = 3;

// An empty folder stays empty; adding a slash would turn it into the root of the file system.
std::string withTrailingSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

bool isAbsolute(std::string_view path) {
    return !path.empty() && path.front() == '/';
}

// A name with a NUL byte is no file: the system would stop reading it at the NUL and find
// another file than the one named.
bool isRegularFile(const std::string& path) {
    if (path.find('\0') != std::string::npos) {
        return false;
    }
    // The error_code overload returns false on an error, such as a parent folder that may not be
    // searched, where the other overload would throw.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool hasDataFolder(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder / "data", error);
}

} // namespace

std::string FileUtils::defaultResourceRoot() {
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        fs::path folder = executable.parent_path();
        // Installed: <prefix>/bin/ramparts beside <prefix>/share/ramparts/data/.
        fs::path installed = folder.parent_path() / "share" / "ramparts";
        if (folder.filename() == "bin" && hasDataFolder(installed)) {
            return withTrailingSlash(installed.string());
        }
        // Level 0 is the executable's own folder, so a limit of 3 checks up to four folders. For
        // /src/build/debug/bin/game these are /src/build/debug/bin, /src/build/debug, /src/build
        // and /src.
        for (int level = 0; level <= kExecutableParentsSearched && !folder.empty(); ++level) {
            if (hasDataFolder(folder)) {
                return withTrailingSlash(folder.string());
            }
            // The root folder is its own parent, so going on would only test it again.
            if (folder == folder.parent_path()) {
                break;
            }
            folder = folder.parent_path();
        }
    }
    // The folder compiled in is the last resort and is returned without checking that it holds
    // data/.
    return withTrailingSlash(RAMPARTS_SOURCE_DIR);
}

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Falls back from HOME to the user's entry in the password database, then to the current folder,
// so the result is never empty unless that entry's folder is.
std::string homeFolder() {
    std::string home = environment("HOME");
    if (!home.empty()) {
        return home;
    }
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) {
        return entry->pw_dir;
    }
    return ".";
}

// $<variable>/ramparts/, else ~/<fallback>/ramparts/. A relative value is invalid by the XDG
// rules and is ignored.
std::string xdgFolder(const char* variable, const char* fallback) {
    std::string base = environment(variable);
    if (isAbsolute(base)) {
        return withTrailingSlash(base) + "ramparts/";
    }
    return withTrailingSlash(homeFolder()) + fallback + "/ramparts/";
}

// RAMPARTS_SAVE_DIR is used as given, without "ramparts/" appended, and unlike the XDG variables
// it may be relative.
std::string defaultWritablePath() {
    std::string saveDir = environment("RAMPARTS_SAVE_DIR");
    if (!saveDir.empty()) {
        return withTrailingSlash(saveDir);
    }
    return xdgFolder("XDG_DATA_HOME", ".local/share");
}

bool writeAll(int descriptor, std::string_view bytes) {
    const char* next = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // write() may accept only part of the data. If it takes 4 of 10 bytes, the next pass sends
        // the remaining 6; a call interrupted by a signal before writing anything is simply
        // repeated.
        ssize_t written = ::write(descriptor, next, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced costs only that guarantee.
void syncFolder(const std::string& folder) {
    int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

} // namespace

FileUtils& FileUtils::shared() {
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() : resourceRoot_(defaultResourceRoot()) {}

void FileUtils::setResourceRoot(const std::string& folder) {
    resourceRoot_ = withTrailingSlash(folder);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    // Stored as given. Relative entries are joined to the resource root at each lookup, so a later
    // setResourceRoot() applies to them too.
    searchPaths_ = paths;
}

void FileUtils::setLocalizedFolder(const std::string& folder) {
    localizedFolder_ = withTrailingSlash(folder);
}

std::string FileUtils::fullPathForFilename(std::string_view name) const {
    if (name.empty() || isAbsolute(name)) {
        return std::string(name);
    }
    constexpr std::string_view kDataFolder = "data/";
    // The localized folder replaces the "data/" prefix instead of preceding it. With "data-de/"
    // set, "data/menu.png" is looked for as "data-de/menu.png" under the root, and a file with no
    // localized copy falls through to the ordinary search.
    if (!localizedFolder_.empty() && name.starts_with(kDataFolder)) {
        std::string candidate =
            (isAbsolute(localizedFolder_) ? localizedFolder_ : resourceRoot_ + localizedFolder_) +
            std::string(name.substr(kDataFolder.size()));
        if (isRegularFile(candidate)) {
            return candidate;
        }
    }
    for (const std::string& searchPath : searchPaths_) {
        std::string folder =
            withTrailingSlash(isAbsolute(searchPath) ? searchPath : resourceRoot_ + searchPath);
        std::string candidate = folder + std::string(name);
        if (isRegularFile(candidate)) {
            return candidate;
        }
    }
    // Returned whether or not a file is there, so a path from this method does not prove that the
    // file exists.
    return resourceRoot_ + std::string(name);
}

bool FileUtils::isFileExist(std::string_view name) const {
    return !name.empty() && isRegularFile(fullPathForFilename(name));
}

std::string FileUtils::ensureFolder(const std::string& folder) const {
    std::error_code error;
    fs::create_directories(folder, error);
    std::error_code ignored;
    // The order of the tests matters: an error counts only if the folder is really absent, and
    // only then is the folder recorded as reported.
    if (error && !fs::is_directory(folder, ignored) && reportedFailures_.insert(folder).second) {
        // Said once per folder: every write would otherwise repeat it.
        log("FileUtils: cannot create the folder %s: %s", folder.c_str(), error.message().c_str());
    }
    return folder;
}

std::string FileUtils::getWritablePath() const {
    // The default is read from the environment once and kept. Setting an empty path clears it, so
    // the next call works it out again.
    if (writablePath_.empty()) {
        writablePath_ = defaultWritablePath();
    }
    return ensureFolder(writablePath_);
}

void FileUtils::setWritablePath(const std::string& folder) {
    writablePath_ = withTrailingSlash(folder);
    writablePathChosen_ = !folder.empty();
}

const std::string& FileUtils::getWritablePathSetting() const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::string none;
    return writablePathChosen_ ? writablePath_ : none;
}

bool FileUtils::oneFolderForAll() const {
    // The environment is consulted on each call, whereas getWritablePath() keeps the folder it
    // first worked out.
    return writablePathChosen_ || !environment("RAMPARTS_SAVE_DIR").empty();
}

std::string FileUtils::getConfigPath() const {
    if (oneFolderForAll()) {
        return getWritablePath();
    }
    return ensureFolder(xdgFolder("XDG_CONFIG_HOME", ".config"));
}

std::string FileUtils::getStatePath() const {
    if (oneFolderForAll()) {
        return getWritablePath();
    }
    return ensureFolder(xdgFolder("XDG_STATE_HOME", ".local/state"));
}

std::optional<std::string> FileUtils::readFile(std::string_view name) const {
    std::string path = fullPathForFilename(name);
    if (!isRegularFile(path)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Copying an empty file sets the fail bit on bytes, not on in, so such a file gives an empty
    // string and not nullopt.
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes.str();
}

bool FileUtils::writeFileAtomically(const std::string& fullPath, std::string_view bytes) {
    auto fail = [&](const char* step, int error) {
        log("FileUtils: cannot write %s (%s: %s)", fullPath.c_str(), step, std::strerror(error));
        return false;
    };
    if (fullPath.empty()) {
        return fail("no path", EINVAL);
    }
    fs::path target(fullPath);
    std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    std::string temporary = SaveFolder::temporaryPattern(fullPath);
    // mkstemp rewrites the pattern in place, so from here on temporary holds the real name that
    // unlink and rename need.
    int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) {
        return fail("temporary file", errno);
    }
    auto abandon = [&](const char* step) {
        // Saved first, because close and unlink may overwrite errno before the message is built.
        int error = errno;
        ::close(descriptor);
        ::unlink(temporary.c_str());
        return fail(step, error);
    };
    if (!writeAll(descriptor, bytes)) {
        return abandon("write");
    }
    // mkstemp creates the file readable by its owner alone; this gives it the usual permissions
    // before it takes the target's name.
    if (::fchmod(descriptor, 0644) != 0) {
        return abandon("permissions");
    }
    // The contents must reach the disk before the rename. Otherwise a crash could leave the
    // target's name on a file whose data was never stored.
    if (::fsync(descriptor) != 0) {
        return abandon("sync");
    }
    // Handled apart from abandon(), which would close the descriptor a second time.
    if (::close(descriptor) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        return fail("close", error);
    }
    // rename replaces an existing target in one step, so a reader opening the path finds either
    // the old contents or the complete new ones.
    if (std::rename(temporary.c_str(), fullPath.c_str()) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        return fail("rename", error);
    }
    syncFolder(folder);
    // Reached only once the new file is in place; every failure above returns before it.
    storeSaveFolder();
    return true;
}

} // namespace platform
