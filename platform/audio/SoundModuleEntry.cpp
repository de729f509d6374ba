// The sound module's side: its entry points, and the engine log it writes through the host.
#include <cstdarg>
#include <cstdio>

#include "platform/audio/MixerFileProbe.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/audio/SoundModuleApi.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

SoundModuleHost& host() {
    static SoundModuleHost hooks{};
    return hooks;
}

AudioBackend* openDevice() {
    return SdlAudioBackend::open().release();
}

} // namespace

#ifndef __EMSCRIPTEN__
// The module links no engine library: its log lines go to the engine's through the host. (The
// browser build links this file into the engine, whose own log serves it.)
namespace {

void forward(void (*channel)(const char*), const char* format, va_list arguments) {
    char line[1024];
    std::vsnprintf(line, sizeof line, format, arguments);
    if (channel) {
        channel(line);
    }
}

} // namespace

void log(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    forward(host().log, format, arguments);
    va_end(arguments);
}

void logError(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    forward(host().logError, format, arguments);
    va_end(arguments);
}
#endif

} // namespace platform

extern "C" __attribute__((visibility("default"))) const platform::SoundModuleApi*
rampartsSoundModule(const platform::SoundModuleHost* hooks) {
    static const platform::SoundModuleApi api{platform::kSoundModuleVersion, &platform::openDevice,
                                              &platform::MixerFileProbe::decodes};
    if (hooks) {
        platform::host() = *hooks;
    }
    return &api;
}
