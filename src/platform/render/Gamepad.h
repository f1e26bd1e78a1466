#pragma once
// The first game controller's left stick, fed by the window's event pump (or
// tests) and read by the on-screen joystick. y points up, like the stick.
#include <cstdint>

#include "platform/core/Math.h"

namespace platform {

class Gamepad {
  public:
    static bool connected() { return s_connected; }
    static Vector2 leftStick() { return s_stick; }
    static void SetConnected(bool connected);
    static void SetLeftStick(Vector2 value) { s_stick = value; }
    // SDL reports -32768 .. 32767 with down and left negative... except y, where down is positive.
    static float AxisToUnit(int16_t raw);
    static void SetAxis(bool vertical, int16_t raw);

  private:
    static inline bool s_connected = false;
    static inline Vector2 s_stick{0, 0};
};

}  // namespace platform
