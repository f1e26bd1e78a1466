#pragma once
// SDL key codes to the engine's own.
#include <SDL_keycode.h>

#include "platform/input/KeyCode.h"

namespace platform {

// KeyCode::None for keys the game has no name for.
KeyCode KeyFromSdl(SDL_Keycode key);

}  // namespace platform
