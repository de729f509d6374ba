/*
 * Reads each description file once and keeps its armatures by name for later lookup.
 * addArmatureFileInfo records the outcome under the resolved path, so different spellings that
 * resolve to the same file share one entry, and getArmatureData hands out shared, read-only data.
 */
#include "platform/armature/ArmatureDataManager.h"

#include <vector>

#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

// Keeps the slash: \"a/b/c.json\" gives \"a/b/\", and a bare file name gives an empty folder.
std::string folderOf(const std::string& file) {
    std::size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

} // namespace

ArmatureDataManager& ArmatureDataManager::shared() {
    static ArmatureDataManager instance;
    return instance;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& path) {
    FileUtils& files = FileUtils::shared();
    std::string fullPath = files.fullPathForFilename(path);
    // A file that failed answers false again without another read, until removeAll forgets it.
    if (auto known = files_.find(fullPath); known != files_.end()) {
        return known->second;
    }
    // Recorded as failed in advance, so both early returns below leave that result behind.
    files_[fullPath] = false;
    std::optional<std::string> text = files.readFile(fullPath);
    if (!text) {
        log("Armature: cannot read \"%s\"", path.c_str());
        return false;
    }
    std::vector<ArmatureData> armatures;
    std::string error;
    if (!parseArmatureDescription(*text, folderOf(path), armatures, error)) {
        log("Armature: \"%s\" rejected: %s", path.c_str(), error.c_str());
        return false;
    }
    for (ArmatureData& armature : armatures) {
        // Skips only this armature; the file's others are still added and the file counts as read.
        if (armatures_.count(armature.name) != 0) {
            log("Armature: \"%s\" describes \"%s\" again; the first description stays",
                path.c_str(), armature.name.c_str());
            continue;
        }
        // Copied out first, because the call below moves from `armature`.
        std::string name = armature.name;
        armatures_.emplace(std::move(name),
                           std::make_shared<const ArmatureData>(std::move(armature)));
    }
    files_[fullPath] = true;
    return true;
}

std::shared_ptr<const ArmatureData>
ArmatureDataManager::getArmatureData(std::string_view name) const {
    auto found = armatures_.find(name);
    return found == armatures_.end() ? nullptr : found->second;
}

// Files that failed count too, since their entry stays in files_.
bool ArmatureDataManager::isFileAdded(const std::string& path) const {
    return files_.count(FileUtils::shared().fullPathForFilename(path)) != 0;
}

void ArmatureDataManager::removeAll() {
    files_.clear();
    armatures_.clear();
}

} // namespace platform
