/*
 * Swaps the game's writable path for a new temporary folder and swaps it back on destruction; an
 * empty folder_ marks a failed swap, which leaves nothing to undo.
 */
#include "Classes/replay/ScratchSaveFolder.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/FileUtils.h"
#include "platform/core/Settings.h"

ScratchSaveFolder::ScratchSaveFolder() {
    std::error_code error;
    std::string pattern =
        (std::filesystem::temp_directory_path(error) / "ramparts-save-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so `pattern` then holds the real name.
    if (error || !mkdtemp(pattern.data())) {
        return;
    }
    folder_ = pattern + "/";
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
    // Reloads after the path is restored, or the scratch settings would stay in use.
    platform::Settings::shared().reload();
}
