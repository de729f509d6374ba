#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class TMXMapInfo;

// Turns the text of a TMX file into a TMXMapInfo, or refuses it with one log line naming the
// file. Tile layers, object groups and image layers inside group folders (nested to any depth
// up to kTMXMaxGroupDepth) are read as if flat, in document order, each with its folders'
// visibility, opacity and offset combined into its own.
class TMXReader {
public:
    static std::unique_ptr<TMXMapInfo> read(std::string_view xml, const std::string& sourceName,
                                            const std::string& folder);
    // The folder part of a resource name, ending with '/' (empty for a bare name): where the
    // references made inside that file start from.
    static std::string folderOf(const std::string& file);
};

} // namespace platform
