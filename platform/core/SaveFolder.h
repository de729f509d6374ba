#pragma once

#include <string>
#include <system_error>

namespace platform {

// Keeping the writable folder sound for the files written through
// FileUtils::writeFileAtomically: damaged files are set aside, never over each other, and
// temporary files that a killed write left behind are cleared away.
class SaveFolder {
public:
    // The mkstemp pattern of the temporary file a write of `fullPath` goes through:
    // ".<name>.XXXXXX" in the same folder.
    static std::string temporaryPattern(const std::string& fullPath);

    // Moves the file to the first free "<path>.corrupt", "<path>.corrupt.2", ... Answers the new
    // path, or an empty one with the reason in `error` when it could not be moved.
    static std::string moveAside(const std::string& path, std::error_code& error);

    // Removes the temporary files of the saves' pattern (".<name>.plist.XXXXXX") that
    // interrupted writes left in the folder; nothing else is touched. Answers how many went,
    // with one log line when any did.
    static int removeStaleTemporaryFiles(const std::string& folder);
};

} // namespace platform
