#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/armature/ArmatureData.h"

namespace platform {

// Every armature description read so far, by armature name.
class ArmatureDataManager {
public:
    static ArmatureDataManager& shared();

    // Reads a description file (a resource name) unless this path was added before; a file
    // that cannot be read or is rejected logs one line, once. Answers whether the file's
    // armatures are (now or already) known.
    bool addArmatureFileInfo(const std::string& path);
    // Null when no added file described it. Shared, so an armature made from it outlives a
    // removeAll.
    std::shared_ptr<const ArmatureData> getArmatureData(std::string_view name) const;
    bool isFileAdded(const std::string& path) const;
    // Forgets every file and armature (tests, or a reload of the content).
    void removeAll();

private:
    ArmatureDataManager() = default;
    std::map<std::string, bool> files_; // full path -> read successfully
    std::map<std::string, std::shared_ptr<const ArmatureData>, std::less<>> armatures_;
};

} // namespace platform
