/*
 * Open tries the default driver and then the dummy one, and success with either sets s_open, which
 * Close clears again.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "platform/core/Log.h"

namespace platform {
namespace {

bool TryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) == 0) return true;
    // Shuts the subsystem down so that the retry initialises it afresh and picks up the driver
    // hint.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

}  // namespace

bool AudioDevice::Open() {
    if (s_open) return true;
    if (!TryOpen()) {
        // Taken before the second try, which could replace the error text.
        std::string reason = Mix_GetError();
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!TryOpen()) {
            Log::Warning("no audio output (" + reason + "); the game runs silent");
            return false;
        }
        Log::Info("no audio device (" + reason + "); playing silently");
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    s_open = true;
    return true;
}

void AudioDevice::Close() {
    if (!s_open) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s_open = false;
}

}  // namespace platform
