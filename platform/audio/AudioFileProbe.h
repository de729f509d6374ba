#pragma once

#include <string>

namespace platform {

// Whether a sound file decodes, for content checks. Works without a sound card: when no
// device is open it opens the mixer on SDL's dummy driver for the probe and closes it after.
class AudioFileProbe {
public:
    // False with `reason` set when the file is missing or no decoder accepts it.
    static bool decodes(const std::string& fullPath, std::string& reason);
};

} // namespace platform
