#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A CRC-32 of the whole content pack: every file under the resource root's data/ folder but the
// sharp picture set, in the order of their paths, each as its path, its size and its bytes. Any
// change to a definition, a map or a picture (whose size lays out the buttons a player touches)
// changes it; a battle recorded with the sharp pictures replays with the standard ones.
class ContentDigest {
public:
    // None when the folder cannot be read.
    static std::optional<std::uint32_t> ofPack(const std::string& resourceRoot);
    // The current resource root's pack, computed once per root.
    static std::optional<std::uint32_t> current();
};
