/*
 * Names temporary files for atomic saves, finds the ones left behind and sets damaged files aside.
 * temporaryPattern and isLeftTemporary describe the same name shape, so a change to one has to be
 * made in the other. Cleaning goes by name alone and therefore belongs at a time when no save is
 * under way.
 */
#include "platform/core/SaveFolder.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr std::string_view kSuffix = ".XXXXXX";
constexpr std::string_view kSaveExtension = ".plist";

// ".<something>.plist." followed by the six letters or digits mkstemp puts in.
bool isLeftTemporary(std::string_view name) {
    // The suffix without its dot, which is 6 characters.
    const std::size_t random = kSuffix.size() - 1;
    // The shortest match has 1 + 1 + 6 + 1 + 6 = 15 characters, as in ".a.plist.AbC123". Shorter
    // names must leave here, or the subtractions below would wrap around.
    if (name.size() < 1 + 1 + kSaveExtension.size() + 1 + random || name.front() != '.') {
        return false;
    }
    std::string_view tail = name.substr(name.size() - random);
    bool letters = std::all_of(tail.begin(), tail.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
    // Drops the leading dot and the random tail with its dot: ".a.plist.AbC123" leaves "a.plist".
    std::string_view target = name.substr(1, name.size() - 1 - random - 1);
    return letters && name[name.size() - random - 1] == '.' &&
           target.size() > kSaveExtension.size() && target.ends_with(kSaveExtension);
}

} // namespace

std::string SaveFolder::temporaryPattern(const std::string& fullPath) {
    fs::path target(fullPath);
    fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    return (folder / ("." + target.filename().string() + std::string(kSuffix))).string();
}

std::string SaveFolder::moveAside(const std::string& path, std::error_code& error) {
    constexpr int kMaxKept = 1000;
    for (int n = 1; n <= kMaxKept; ++n) {
        std::string kept = path + ".corrupt" + (n == 1 ? "" : "." + std::to_string(n));
        std::error_code ignored;
        // Looks at the link itself, so even a dangling symbolic link counts as taken and is not
        // replaced by the rename.
        if (fs::exists(fs::symlink_status(kept, ignored))) {
            continue;
        }
        fs::rename(path, kept, error);
        return error ? std::string() : kept;
    }
    error = std::make_error_code(std::errc::file_exists);
    return {};
}

int SaveFolder::removeStaleTemporaryFiles(const std::string& folder) {
    int removed = 0;
    std::error_code error;
    // A folder that cannot be opened gives an empty iteration, hence 0.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        std::error_code ignored;
        if (entry.is_regular_file(ignored) && !entry.is_symlink(ignored) &&
            isLeftTemporary(entry.path().filename().string()) &&
            fs::remove(entry.path(), ignored)) {
            ++removed;
        }
    }
    if (removed > 0) {
        log("SaveFolder: removed %d temporary file%s left by interrupted saves in %s", removed,
            removed == 1 ? "" : "s", folder.c_str());
    }
    return removed;
}

} // namespace platform
