#include "platform/render/GpuDevice.h"

#include <filesystem>
#include <system_error>

namespace platform {

bool gpuDeviceFound(const std::string& devices) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    namespace fs = std::filesystem;
    std::error_code error;
    // Mesa's drivers open a render node or a card under dri/; the vendor driver without Mesa
    // opens its own nodes.
    for (fs::directory_iterator it(fs::path(devices) / "dri", error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) {
            return true;
        }
    }
    return fs::exists(fs::path(devices) / "nvidia0", error);
#else
    (void)devices;
    return true;
#endif
}

} // namespace platform
