/*
 * Holds the single InputState that the static Input calls share, built on first use.
 */
#include "platform/input/Input.h"

namespace platform {

InputState& Input::State() {
    static InputState state;
    return state;
}

}  // namespace platform
