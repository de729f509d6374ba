#pragma once

// The game's version, as the build names it (the project version); replay files carry it.
inline constexpr const char* kGameVersion = RAMPARTS_VERSION;
