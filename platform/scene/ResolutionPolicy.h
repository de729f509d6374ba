#pragma once

namespace platform {

// How the design area maps onto the window.
enum class ResolutionPolicy {
    // Stretched over the whole window, each axis on its own: no borders, aspect not kept.
    ExactFit,
};

} // namespace platform
