#include "platform/render/GamepadRumble.h"

#include <SDL.h>

namespace platform {

bool GamepadRumble::Init() {
    return SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0;
}

void GamepadRumble::Pop() {
    // A pad without motors refuses; a pop is not worth a log line per hit.
    if (s_controller) SDL_GameControllerRumble(s_controller, kLowFrequency, kHighFrequency, kPopMilliseconds);
}

}  // namespace platform
