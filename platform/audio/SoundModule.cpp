/*
 * Finds and loads the sound module, checks its version, and forwards device opening and decoding
 * through its function table. Native builds try a list of paths with dlopen, while the browser
 * build calls the linked entry point directly. The outcome is kept for the rest of the process
 * even when it is null, so a failed load is neither retried nor logged twice.
 */
#include "platform/audio/SoundModule.h"

#include <string>
#include <vector>

#include "platform/audio/SoundModuleApi.h"
#include "platform/core/Log.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

void hostLog(const char* line) {
    log("%s", line);
}

void hostLogError(const char* line) {
    logError("%s", line);
}

// Has static storage because the module receives a pointer to it. The wrappers pass each line as
// an argument to "%s", so a percent sign in a message is not read as a format.
const SoundModuleHost kHost{&hostLog, &hostLogError};

#ifndef __EMSCRIPTEN__

constexpr const char* kModuleName = "ramparts-sound.so";

std::string executableFolder() {
    std::vector<char> self(4096);
    // readlink adds no terminating NUL, so the string below is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (length <= 0) {
        return {};
    }
    std::string path(self.data(), std::size_t(length));
    // Keeps the final slash, so "/opt/bin/game" gives "/opt/bin/" and file names can be appended
    // directly.
    return path.substr(0, path.find_last_of('/') + 1);
}

std::vector<std::string> moduleCandidates() {
    std::vector<std::string> paths;
    const std::string folder = executableFolder();
    if (!folder.empty()) {
        paths.push_back(folder + kModuleName);
        paths.push_back(folder + "../lib/ramparts/" + kModuleName);
    }
#ifdef RAMPARTS_SOUND_MODULE_BUILT
    paths.emplace_back(RAMPARTS_SOUND_MODULE_BUILT);
#endif
    return paths;
}

// Opened once, never closed: the backends it made live until the process ends. RTLD_LOCAL
// keeps SDL_mixer's libraries out of the symbol scope that later libraries (the GL driver)
// are linked against.
const SoundModuleApi* loadModule() {
    std::string reasons;
    for (const std::string& path : moduleCandidates()) {
        // Unreadable candidates add nothing to reasons, so the final message says "not found" only
        // if no candidate could be read.
        if (access(path.c_str(), R_OK) != 0) {
            continue;
        }
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            reasons += std::string(reasons.empty() ? "" : "; ") + dlerror();
            continue;
        }
        using Entry = const SoundModuleApi* (*)(const SoundModuleHost*);
        auto entry = reinterpret_cast<Entry>(dlsym(handle, "rampartsSoundModule"));
        const SoundModuleApi* api = entry ? entry(&kHost) : nullptr;
        // The version is compared before any other field is used. Across builds with different
        // layouts this works only while version stays the first member.
        if (api && api->version == kSoundModuleVersion) {
            return api;
        }
        reasons += std::string(reasons.empty() ? "" : "; ") + path + " is of another build";
    }
    logError("AudioEngine: no sound module %s (%s), playing silently", kModuleName,
             reasons.empty() ? "not found" : reasons.c_str());
    return nullptr;
}

#endif

const SoundModuleApi* module() {
#ifdef __EMSCRIPTEN__
    // The browser build has the module's code linked in.
    static const SoundModuleApi* api = rampartsSoundModule(&kHost);
#else
    static const SoundModuleApi* api = loadModule();
#endif
    return api;
}

} // namespace

std::unique_ptr<AudioBackend> SoundModule::openDevice() {
    const SoundModuleApi* api = module();
    // The module returns an owning raw pointer, which is wrapped at once. Null from either branch
    // reaches the caller as an empty pointer.
    return std::unique_ptr<AudioBackend>(api ? api->openDevice() : nullptr);
}

bool SoundModule::decodes(const std::string& fullPath, std::string& reason) {
    const SoundModuleApi* api = module();
    if (!api) {
        reason = "no sound module to decode with";
        return false;
    }
    return api->decodes(fullPath, reason);
}

} // namespace platform
