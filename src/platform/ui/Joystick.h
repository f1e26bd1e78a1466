#pragma once
// The on-screen stick: horizontal and vertical deflection in [-1, 1].
// Touch, the keyboard, a gamepad stick or a synthetic driver (tests, autoplay)
// feed the same deflection.
//
// Touch: a press in the lower part of the screen that does not land on another
// UI element places the stick under the thumb; dragging deflects it (full at
// `radius`), lifting the finger releases it. Without a finger on it, WASD or
// the arrow keys, then the gamepad's left stick, steer. When every device lets
// go the deflection returns to zero; a value set by SetDeflection stays until
// a device takes over.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {

class InputState;
class RectTransform;

class Joystick : public Component {
  public:
    float activeAreaHeight = 0.6f;  // fraction of the screen, from the bottom, where a press grabs the stick
    float radius = 120;             // canvas units for a full deflection
    float deadZone = 0.15f;         // gamepad stick travel that counts as rest
    bool keyboardEnabled = true;
    bool gamepadEnabled = true;
    Ref<RectTransform> background;  // moved under the thumb, shown while held
    Ref<RectTransform> handle;      // child of the background, follows the deflection

    float Horizontal() const { return _value.x; }
    float Vertical() const { return _value.y; }
    Vector2 Direction() const { return _value; }
    // Sets the deflection; longer than one is cut back to the unit circle.
    void SetDeflection(Vector2 value);
    void Release() { _value = Vector2(0); }
    bool heldByPointer() const { return _pointer != kNone; }

    void Update() override;
    // One frame of devices (Update reads the shared input state).
    void Poll(const InputState& input, Vector2 gamepadStick, bool gamepadConnected);

    static Vector2 FromKeys(bool up, bool down, bool left, bool right);
    // Rescales the travel beyond the dead zone to 0..1 so small pushes still steer.
    static Vector2 FromStick(Vector2 stick, float deadZone);
    static Vector2 FromDrag(Vector2 origin, Vector2 current, float radiusPixels);

  private:
    static constexpr int kNone = -1000;
    static constexpr int kMouse = -1;
    bool TryGrab(const InputState& input);
    void UpdateVisuals();
    float PixelsPerUnit() const;

    Vector2 _value{0, 0};
    int _pointer = kNone;
    Vector2 _origin{0, 0};
    bool _deviceActive = false;
};

}  // namespace platform
