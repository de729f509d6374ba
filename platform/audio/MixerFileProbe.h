#pragma once

#include <string>

namespace platform {

// The sound module's half of AudioFileProbe: decodes the file with SDL_mixer, opening the mixer
// on the dummy driver for the probe when no device is open.
class MixerFileProbe {
public:
    static bool decodes(const std::string& fullPath, std::string& reason);
};

} // namespace platform
