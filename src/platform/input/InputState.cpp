#include "platform/input/InputState.h"

#include <algorithm>

namespace platform {
namespace {

bool IsEnd(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

bool HasEnded(const Touch& t) {
    return IsEnd(t.phase);
}

bool ValidButton(int button) {
    return button >= 0 && button < InputState::kMouseButtons;
}

}  // namespace

size_t InputState::Index(KeyCode key) {
    auto index = static_cast<size_t>(key);
    return index < kKeys ? index : 0;  // anything unknown reads as None, which never changes
}

void InputState::BeginFrame() {
    _down.reset();
    _up.reset();
    std::fill(std::begin(_mouseDown), std::end(_mouseDown), false);
    std::fill(std::begin(_mouseUp), std::end(_mouseUp), false);
    _touches.erase(std::remove_if(_touches.begin(), _touches.end(), HasEnded), _touches.end());
    for (Touch& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
}

void InputState::InjectKey(KeyCode key, bool down) {
    size_t i = Index(key);
    if (i == 0 || _held.test(i) == down) return;  // key repeat, or an up without a down
    _held.set(i, down);
    (down ? _down : _up).set(i);
}

void InputState::InjectMouseButton(int button, bool down) {
    if (!ValidButton(button) || _mouseHeld[button] == down) return;
    _mouseHeld[button] = down;
    (down ? _mouseDown : _mouseUp)[button] = true;
}

bool InputState::GetMouseButton(int button) const {
    return ValidButton(button) && _mouseHeld[button];
}
bool InputState::GetMouseButtonDown(int button) const {
    return ValidButton(button) && _mouseDown[button];
}
bool InputState::GetMouseButtonUp(int button) const {
    return ValidButton(button) && _mouseUp[button];
}

Touch* InputState::Find(int fingerId) {
    // A finger that ended this frame and comes down again is a new touch, not the old one.
    for (Touch& t : _touches) {
        if (t.fingerId == fingerId && !HasEnded(t)) return &t;
    }
    return nullptr;
}

void InputState::InjectTouch(int fingerId, glm::vec2 position, TouchPhase phase) {
    Touch* touch = Find(fingerId);
    if (!touch) {
        if (IsEnd(phase)) return;  // the end of a finger never seen
        _touches.push_back(Touch{fingerId, position, glm::vec2(0.0f), TouchPhase::Began});
        return;
    }
    touch->deltaPosition += position - touch->position;
    touch->position = position;
    // A touch that began this frame reports Began until the next frame, however it moved meanwhile.
    if (phase == TouchPhase::Began || (touch->phase == TouchPhase::Began && !IsEnd(phase))) return;
    if (phase == TouchPhase::Stationary && touch->phase == TouchPhase::Moved) return;
    touch->phase = phase;
}

void InputState::ReleaseAll() {
    _up |= _held;
    _held.reset();
    for (int b = 0; b < kMouseButtons; ++b) {
        if (_mouseHeld[b]) _mouseUp[b] = true;
        _mouseHeld[b] = false;
    }
    for (Touch& t : _touches) {
        if (!HasEnded(t)) t.phase = TouchPhase::Canceled;
    }
    SetPointerOverUI(false);
}

Touch InputState::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) return Touch{};
    return _touches[static_cast<size_t>(index)];
}

bool InputState::IsPrimaryPointerHeld() const {
    if (_mouseHeld[0]) return true;
    return !_touches.empty() && !HasEnded(_touches.front());
}

}  // namespace platform
