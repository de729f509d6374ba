/*
 * Converts a set of skill ids to and from one comma-separated string in a tower's dictionary.
 * write() only changes the dictionary it is given; saving it to disk is left to the caller.
 */
#include "Classes/tower/AppliedSkills.h"

#include <cstdlib>
#include <sstream>
#include <string>

#include "Classes/tower/KoFile.h"
#include "platform/core/Dictionary.h"
#include "platform/core/PropertyList.h"
#include "platform/core/String.h"

namespace AppliedSkills {

namespace {

constexpr const char* kKey = "AppliedSkills";

} // namespace

std::optional<std::set<int>> readFile(const std::string& path) {
    if (!KoFile::isFileExist(path.c_str())) {
        return std::set<int>{};
    }
    const platform::Dictionary* dict = platform::PropertyList::readDictionary(path);
    const platform::String* ids = dict ? dict->valueForKey(kKey) : nullptr;
    // Callers must tell this result from an empty set: here the file exists but yields no list,
    // while a missing file gives an empty set.
    if (!ids) {
        return std::nullopt;
    }
    std::set<int> applied;
    std::stringstream list(ids->getString());
    for (std::string id; std::getline(list, id, ',');) {
        applied.insert(std::atoi(id.c_str()));
    }
    return applied;
}

void write(platform::Dictionary& dict, const std::set<int>& applied) {
    std::string ids;
    for (int id : applied) {
        ids += (ids.empty() ? "" : ",") + std::to_string(id);
    }
    dict.setObject(platform::String::create(ids), kKey);
}

} // namespace AppliedSkills
