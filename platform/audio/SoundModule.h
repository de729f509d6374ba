#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace platform {

// The sound device's backend and the sound file probe, from the sound module. Natively the
// module ("ramparts-sound.so") is opened on first use, with its libraries kept out of the
// process's global symbol scope; it is looked for beside the executable, then in
// "../lib/ramparts/" from it (an install), then where the build made it. The browser build
// links the same code in. A module that cannot be opened is said once on the error channel.
class SoundModule {
public:
    // The device backend; null when no device (or no module) opens.
    static std::unique_ptr<AudioBackend> openDevice();
    // False with `reason` set when the file is missing or does not decode (or no module opens).
    static bool decodes(const std::string& fullPath, std::string& reason);
};

} // namespace platform
