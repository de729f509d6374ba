#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A CRC-32 of the whole content pack: every file under the resource root's data/ folder but the
// sharp picture set, in the order of their paths, each as its path, its size and its bytes; a
// PNG picture as its path and its width and height. Any change to a definition, a map or a
// picture's size (which lays out the buttons a player touches) changes it; a picture encoded
// otherwise does not, so a battle recorded with the desktop's pictures replays in the browser
// build, whose pictures are lighter, and with the sharp pictures instead of the standard ones.
class ContentDigest {
public:
    // None when the folder cannot be read.
    static std::optional<std::uint32_t> ofPack(const std::string& resourceRoot);
    // The current resource root's pack, computed once per root.
    static std::optional<std::uint32_t> current();
};
