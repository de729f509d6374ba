#pragma once

#include <filesystem>
#include <string>

// A fresh, empty save folder under the system's temporary directory that the game writes to
// while this object lives: simulations and replays play from a clean wallet and progress and
// never touch the player's own saves. When it goes, the folder is removed with everything in
// it and the writable path is back to what it was (a default not yet resolved stays so). The
// folder's name carries the process id, so that one left by a killed run is known for what it
// is and removed when the next scratch folder is made.
class ScratchSaveFolder {
public:
    ScratchSaveFolder();
    ~ScratchSaveFolder();
    ScratchSaveFolder(const ScratchSaveFolder&) = delete;
    ScratchSaveFolder& operator=(const ScratchSaveFolder&) = delete;

    // Empty when no folder could be made (the writable path is then left alone).
    const std::string& folder() const { return folder_; }
    // Removes the scratch folders under `under` whose process no longer runs.
    static void removeAbandoned(const std::filesystem::path& under);

private:
    std::string folder_;
    std::string previous_;
};
