/*
 * Holds typed text between the event pump and the focused field, and switches SDL's text events on
 * and off.
 */
#include "platform/render/TextInput.h"

#include <SDL.h>

namespace platform {

void TextInput::Start(const Rect& area) {
    s_active = true;
    // Without SDL video only the flag changes, so text can still be committed by code.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_Rect r{int(area.x), int(area.y), int(area.width), int(area.height)};
        SDL_SetTextInputRect(&r);
        SDL_StartTextInput();
    }
}

void TextInput::Stop() {
    s_active = false;
    s_composition.clear();
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

std::string TextInput::TakeCommitted() {
    std::string out;
    // The swap empties the store, so text is handed out once.
    out.swap(s_committed);
    return out;
}

void TextInput::Clear() {
    s_committed.clear();
    s_composition.clear();
}

}  // namespace platform
