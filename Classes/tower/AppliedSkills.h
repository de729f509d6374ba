#pragma once

#include <optional>
#include <set>
#include <string>

namespace platform {
class Dictionary;
}

// The skills a tower data file already holds, kept in the file itself under "AppliedSkills" as
// ids separated by commas, so that a skill bought but not yet written into the file (the game
// cut short between the two writes) is found and applied again at the next start.
namespace AppliedSkills {

// The ids listed in the tower data file at `path`: none for a missing file, no list at all for a
// file that predates it (every owned skill then counts as applied).
std::optional<std::set<int>> readFile(const std::string& path);
void write(platform::Dictionary& dict, const std::set<int>& applied);

} // namespace AppliedSkills
