#pragma once

#include <string>

#include "platform/audio/AudioBackend.h"

namespace platform {

// What the sound module (the SDL_mixer backend, built as a library of its own) and the engine
// say to each other. The module is loaded only when sound is first needed, so that a start, or a
// muted run, never loads SDL_mixer and the many libraries it brings. Both sides are built from
// this header by the same build; `version` guards against a module left from another build.
struct SoundModuleHost {
    // The engine's log and error channel, one line each (the module has no log of its own).
    void (*log)(const char* line);
    void (*logError)(const char* line);
};

struct SoundModuleApi {
    int version;
    // The device backend, owned by the caller; null (after one line on the error channel) when
    // no device opens.
    AudioBackend* (*openDevice)();
    // Whether a sound file decodes (AudioFileProbe), with the reason when it does not.
    bool (*decodes)(const std::string& fullPath, std::string& reason);
};

constexpr int kSoundModuleVersion = 1;

} // namespace platform

// The module's one exported symbol: its entry points, after it took the host's log.
extern "C" const platform::SoundModuleApi* rampartsSoundModule(const platform::SoundModuleHost*);
