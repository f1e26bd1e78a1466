#pragma once
// The on-screen stick: horizontal and vertical deflection in [-1, 1].
// Touch, the keyboard, a gamepad stick or a synthetic driver (tests, autoplay)
// feed the same deflection.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Joystick : public Component {
public:
    float Horizontal() const { return _value.x; }
    float Vertical() const { return _value.y; }
    Vector2 Direction() const { return _value; }
    // Sets the deflection; longer than one is cut back to the unit circle.
    void SetDeflection(Vector2 value);
    void Release() { _value = Vector2(0); }

private:
    Vector2 _value{0, 0};
};

}  // namespace platform
