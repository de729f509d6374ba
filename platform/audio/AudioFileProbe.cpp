/*
 * Turns away a path that is not a regular file before the sound module is asked, and thus before
 * it is loaded.
 */
#include "platform/audio/AudioFileProbe.h"

#include <filesystem>

#include "platform/audio/SoundModule.h"

namespace platform {

bool AudioFileProbe::decodes(const std::string& fullPath, std::string& reason) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(fullPath, error)) {
        reason = "missing";
        return false;
    }
    return SoundModule::decodes(fullPath, reason);
}

} // namespace platform
