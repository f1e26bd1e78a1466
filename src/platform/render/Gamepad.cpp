#include "platform/render/Gamepad.h"

#include <algorithm>

namespace platform {

void Gamepad::SetConnected(bool connected) {
    s_connected = connected;
    if (!connected) s_stick = Vector2(0);  // an unplugged pad must not leave the top running
}

float Gamepad::AxisToUnit(int16_t raw) {
    return std::clamp(float(raw) / 32767.0f, -1.0f, 1.0f);
}

void Gamepad::SetAxis(bool vertical, int16_t raw) {
    float v = AxisToUnit(raw);
    if (vertical)
        s_stick.y = -v;
    else
        s_stick.x = v;
}

}  // namespace platform
