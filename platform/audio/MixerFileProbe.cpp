/*
 * Tests a sound file by having SDL_mixer decode it whole into memory. It borrows the mixer when
 * that is already open and otherwise opens one that lasts for a single call. The reason is written
 * only on failure.
 */
#include "platform/audio/MixerFileProbe.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace platform {

namespace {

// Opens the mixer on the dummy driver for the probe's lifetime, unless it is open already.
class ProbeDevice {
public:
    ProbeDevice() {
        int frequency = 0;
        Uint16 format = 0;
        int channels = 0;
        // Mix_QuerySpec answers 0 when the mixer is closed. Returning early leaves opened_ and
        // initialised_ false, so the destructor does not close a device it did not open.
        if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
            ready_ = true; // the game's own device is open
            return;
        }
        // Set before the audio subsystem starts, because SDL chooses its driver at that point.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return;
        }
        initialised_ = true;
        Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        ready_ = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
        opened_ = ready_;
    }
    // Undoes only the steps that succeeded, in reverse order. If Mix_OpenAudio failed, the mixer
    // is not closed but the subsystem is still shut down.
    ~ProbeDevice() {
        if (opened_) {
            Mix_CloseAudio();
        }
        if (initialised_) {
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "");
        }
    }
    bool ready() const { return ready_; }

private:
    bool ready_ = false;
    bool opened_ = false;
    bool initialised_ = false;
};

} // namespace

bool MixerFileProbe::decodes(const std::string& fullPath, std::string& reason) {
    ProbeDevice device;
    if (!device.ready()) {
        reason = std::string("no mixer to decode with (") + Mix_GetError() + ")";
        return false;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
    if (!chunk) {
        reason = std::string("does not decode: ") + Mix_GetError();
        return false;
    }
    bool audible = chunk->alen > 0;
    Mix_FreeChunk(chunk);
    if (!audible) {
        reason = "decodes to silence of no length";
        return false;
    }
    return true;
}

} // namespace platform
