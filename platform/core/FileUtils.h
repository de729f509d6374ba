#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Where files are found and written. A resource name such as "data/imgs/x.png" is looked up
// under each search path in turn (each relative to the resource root unless absolute), then
// under the resource root itself; a full path is used as it is.
class FileUtils {
public:
    static FileUtils& shared();

    // The folder that holds data/, always ending with '/'. By default the first of:
    // <prefix>/share/ramparts/ for an executable installed as <prefix>/bin/; the executable's
    // folder or one of its three parents, when it holds data/; the source tree.
    // `--data-dir` overrides it.
    void setResourceRoot(const std::string& folder);
    const std::string& getResourceRoot() const { return resourceRoot_; }
    static std::string defaultResourceRoot();

    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // A language's own copies of resources, searched before anything else for names under
    // "data/": with "data/locale/en/", "data/imgs/x.png" is first looked for as
    // "data/locale/en/imgs/x.png" (relative to the resource root unless absolute), so a picture
    // with words is swapped for its translation while callers keep asking for the same name.
    // Empty (the default): no such folder.
    void setLocalizedFolder(const std::string& folder);
    const std::string& getLocalizedFolder() const { return localizedFolder_; }

    // The first existing candidate; when none exists, the name under the resource root (so the
    // caller's open fails and reports the path it tried). Full paths come back unchanged.
    std::string fullPathForFilename(std::string_view name) const;
    bool isFileExist(std::string_view name) const;

    // The writable folder (saves), always ending with '/', created on demand. By default
    // $RAMPARTS_SAVE_DIR, else $XDG_DATA_HOME/ramparts/, else ~/.local/share/ramparts/, read
    // from the environment on first use. `--save-dir` overrides it through setWritablePath;
    // an empty folder goes back to the default.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& folder);
    // The writable folder that was chosen (setWritablePath), or empty for the default. Handing
    // it back to setWritablePath restores the same choice.
    const std::string& getWritablePathSetting() const;

    // The folders of settings and of the log, ending with '/' and created on demand. A folder
    // chosen for everything (setWritablePath or $RAMPARTS_SAVE_DIR) holds them too; otherwise
    // $XDG_CONFIG_HOME/ramparts/ (else ~/.config/ramparts/) and $XDG_STATE_HOME/ramparts/
    // (else ~/.local/state/ramparts/). A folder that cannot be made is said once in the log.
    std::string getConfigPath() const;
    std::string getStatePath() const;

    // The whole file, or nothing when it cannot be read.
    std::optional<std::string> readFile(std::string_view name) const;
    // Writes through a temporary file in the same folder and a rename. False when any step
    // fails; the old file is then untouched.
    static bool writeFileAtomically(const std::string& fullPath, std::string_view bytes);

private:
    FileUtils();
    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    std::string localizedFolder_;
    // A folder, made if it is missing; a failure is logged once per folder.
    std::string ensureFolder(const std::string& folder) const;
    bool oneFolderForAll() const;

    mutable std::string writablePath_;
    bool writablePathChosen_ = false;
    mutable std::set<std::string> reportedFailures_;
};

} // namespace platform
