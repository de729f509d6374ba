#pragma once

#include <string>

namespace platform {

// Whether the machine shows a graphics device a GL driver could run on, looking in `devices`
// (the system's /dev). Without one, GL is a rasteriser emulated on the processor, which costs
// several times the CPU of SDL's own software renderer for the same frames and takes most of a
// cold start to set up. Linux only; elsewhere a device is assumed.
bool gpuDeviceFound(const std::string& devices = "/dev");

} // namespace platform
