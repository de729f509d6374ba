#pragma once

namespace platform {

// The sound libraries SDL may try while it looks for a device print their own complaints on
// standard error (ALSA prints nine lines when there is no sound card). Calling this before the
// audio starts turns those off, so a machine without sound gets the one line the engine writes
// itself. Harmless where those libraries are not installed.
void quietSoundLibraries();

} // namespace platform
