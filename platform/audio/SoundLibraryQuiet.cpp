#include "platform/audio/SoundLibraryQuiet.h"

#include <dlfcn.h>

namespace platform {

namespace {

// ALSA's error handler type (alsa/error.h), declared here so that building needs no ALSA
// headers: SDL loads the library at run time, and so does this.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* format, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void quietSoundLibraries() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
#ifdef __EMSCRIPTEN__
    return; // a page's sound goes through the browser, with no library to load
#endif
    // Kept loaded for the run: SDL opens the same library and shares its error handler.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) {
        return;
    }
    auto setHandler =
        reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) {
        setHandler(&ignoreAlsaError);
    }
}

} // namespace platform
