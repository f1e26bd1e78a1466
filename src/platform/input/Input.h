#pragma once
// The game's view of input, one state per process (Unity-style static calls). The window layer, tests and
// autoplay feed the same state through State().
#include "platform/input/InputState.h"

namespace platform {

class Input {
  public:
    static InputState& State();

    static bool GetKey(KeyCode key) { return State().GetKey(key); }
    static bool GetKeyDown(KeyCode key) { return State().GetKeyDown(key); }
    static bool GetKeyUp(KeyCode key) { return State().GetKeyUp(key); }
    static bool AnyKeyDown() { return State().AnyKeyDown(); }

    static bool GetMouseButton(int button) { return State().GetMouseButton(button); }
    static bool GetMouseButtonDown(int button) { return State().GetMouseButtonDown(button); }
    static bool GetMouseButtonUp(int button) { return State().GetMouseButtonUp(button); }
    static glm::vec2 MousePosition() { return State().MousePosition(); }

    static int TouchCount() { return State().TouchCount(); }
    static Touch GetTouch(int index) { return State().GetTouch(index); }

    static bool IsPrimaryPointerHeld() { return State().IsPrimaryPointerHeld(); }
    static bool IsPointerOverUI() { return State().IsPointerOverUI(); }
};

}  // namespace platform
