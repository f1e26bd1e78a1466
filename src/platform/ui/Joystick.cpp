#include "platform/ui/Joystick.h"

namespace platform {

void Joystick::SetDeflection(Vector2 value) {
    float len = glm::length(value);
    _value = len > 1.0f ? value / len : value;
}

}  // namespace platform
