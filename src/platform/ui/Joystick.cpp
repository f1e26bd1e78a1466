/*
 * Turns touch, mouse, keyboard and gamepad input into one deflection no longer than one. Update
 * calls Poll, which first looks for a new press to grab, then takes the first source that answers
 * in the order pointer, keys, gamepad, and last moves the graphics. The grabbed pointer's id and
 * its press point persist between frames until the pointer is gone.
 */
#include "platform/ui/Joystick.h"

#include <optional>

#include "platform/core/GameObject.h"
#include "platform/device/DeviceInfo.h"
#include "platform/input/Input.h"
#include "platform/render/Gamepad.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Joystick::SetDeflection(Vector2 value) {
    float len = glm::length(value);
    _value = len > 1.0f ? value / len : value;
}

// Opposite keys cancel out. Up with right gives (1, 1), cut to about (0.71, 0.71), so diagonals
// are no stronger than straight pushes.
Vector2 Joystick::FromKeys(bool up, bool down, bool left, bool right) {
    Vector2 v(float(right) - float(left), float(up) - float(down));
    float len = glm::length(v);
    return len > 1.0f ? v / len : v;
}

Vector2 Joystick::FromStick(Vector2 stick, float deadZone) {
    float len = glm::length(stick);
    if (len <= deadZone || len <= 0) return Vector2(0);
    // With a dead zone of 0.15, a push of 0.575 gives 0.425 / 0.85 = 0.5, so the output grows from
    // zero at the zone's edge instead of jumping. The 1e-6 floor avoids dividing by zero at a dead
    // zone of 1.
    float scaled = std::min(1.0f, (len - deadZone) / std::max(1e-6f, 1.0f - deadZone));
    return stick / len * scaled;
}

Vector2 Joystick::FromDrag(Vector2 origin, Vector2 current, float radiusPixels) {
    if (radiusPixels <= 0) return Vector2(0);
    Vector2 v = (current - origin) / radiusPixels;
    float len = glm::length(v);
    return len > 1.0f ? v / len : v;
}

float Joystick::PixelsPerUnit() const {
    // The joystick's own canvas counts first, the background's only when there is none; without
    // either, a unit is one pixel.
    auto* rt = GetComponent<RectTransform>();
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas)
        if (RectTransform* bg = background.Get()) canvas = bg->canvas();
    return canvas ? canvas->scaleFactor() : 1.0f;
}

bool Joystick::TryGrab(const InputState& input) {
    float limit = activeAreaHeight * float(DeviceInfo::ScreenHeight());
    auto grab = [&](int id, Vector2 p) {
        // Buttons in the lower part of the screen keep their presses.
        if (p.y > limit || EventSystem::IsPointOverUI(p)) return false;
        _pointer = id;
        _origin = p;
        return true;
    };
    for (int i = 0; i < input.TouchCount(); ++i) {
        Touch t = input.GetTouch(i);
        if (t.phase == TouchPhase::Began && grab(t.fingerId, t.position)) return true;
    }
    if (input.TouchCount() == 0 && input.GetMouseButtonDown(0)) return grab(kMouse, input.MousePosition());
    return false;
}

void Joystick::Poll(const InputState& input, Vector2 gamepadStick, bool gamepadConnected) {
    if (_pointer == kNone) TryGrab(input);
    std::optional<Vector2> device;
    if (_pointer != kNone) {
        std::optional<Vector2> at;
        if (_pointer == kMouse) {
            if (input.GetMouseButton(0)) at = input.MousePosition();
        } else {
            for (int i = 0; i < input.TouchCount(); ++i) {
                Touch t = input.GetTouch(i);
                if (t.fingerId == _pointer && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
                    at = t.position;
            }
        }
        if (at)
            device = FromDrag(_origin, *at, radius * PixelsPerUnit());
        else
            _pointer = kNone;
    }
    // A held pointer sets `device` even at zero deflection, so keys and gamepad stay out until it
    // lets go.
    if (!device && keyboardEnabled) {
        bool up = input.GetKey(KeyCode::W) || input.GetKey(KeyCode::UpArrow);
        bool down = input.GetKey(KeyCode::S) || input.GetKey(KeyCode::DownArrow);
        bool left = input.GetKey(KeyCode::A) || input.GetKey(KeyCode::LeftArrow);
        bool right = input.GetKey(KeyCode::D) || input.GetKey(KeyCode::RightArrow);
        if (up || down || left || right) device = FromKeys(up, down, left, right);
    }
    if (!device && gamepadEnabled && gamepadConnected) {
        Vector2 v = FromStick(gamepadStick, deadZone);
        if (v != Vector2(0)) device = v;
    }
    // _deviceActive remembers that a device set the value, so zeroing happens only on the frame
    // the last one lets go; later idle frames leave a value from SetDeflection alone.
    if (device) {
        _value = *device;
        _deviceActive = true;
    } else if (_deviceActive) {
        _value = Vector2(0);
        _deviceActive = false;
    }
    UpdateVisuals();
}

void Joystick::Update() {
    Poll(Input::State(), Gamepad::leftStick(), Gamepad::connected());
}

void Joystick::UpdateVisuals() {
    RectTransform* bg = background.Get();
    if (!bg) return;
    bool show = _pointer != kNone;
    if (bg->gameObject().activeSelf() != show) bg->gameObject().SetActive(show);
    if (!show) return;
    if (RectTransform* parent = bg->parentRect()) {
        Rect pr = parent->rect();
        // anchoredPosition counts from the anchor, ScreenToLocalPoint from the parent's pivot. For
        // an 800-wide parent with a centred pivot and anchor 0 the reference is -400, so a press
        // at local -300 gives 100.
        Vector2 reference = pr.min() + bg->anchorMin * pr.size();
        bg->anchoredPosition = parent->ScreenToLocalPoint(_origin) - reference;
    }
    if (RectTransform* h = handle.Get()) h->anchoredPosition = _value * radius;
}

}  // namespace platform
