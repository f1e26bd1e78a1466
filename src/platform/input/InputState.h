#pragma once
// What the pointer devices and the keyboard did, frame by frame. Fed by the window's events or, headless,
// by synthetic input (tests, autoplay); read by game code through Input.
//
// Per frame: BeginFrame() first, then the feeders for that frame's events, then the game reads. "Down" and
// "Up" are edges of the current frame only; a press and release inside one frame reports both edges.
#include <bitset>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace platform {

class InputState {
  public:
    static constexpr int kMouseButtons = 3;  // left, right, middle

    void BeginFrame();

    void InjectKey(KeyCode key, bool down);
    void InjectMouseButton(int button, bool down);
    void SetMousePosition(glm::vec2 position) { _mousePosition = position; }
    // Began adds a finger, Moved and Stationary update it, Ended and Canceled mark it for removal at the
    // next BeginFrame. A Moved for an unknown finger counts as Began (its first event was lost).
    void InjectTouch(int fingerId, glm::vec2 position, TouchPhase phase);
    // Focus lost: every held key and button goes up and every touch is cancelled, so nothing sticks.
    void ReleaseAll();

    bool GetKey(KeyCode key) const { return _held.test(Index(key)); }
    bool GetKeyDown(KeyCode key) const { return _down.test(Index(key)); }
    bool GetKeyUp(KeyCode key) const { return _up.test(Index(key)); }
    bool AnyKey() const { return _held.any(); }
    bool AnyKeyDown() const { return _down.any(); }

    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    glm::vec2 MousePosition() const { return _mousePosition; }

    int TouchCount() const { return static_cast<int>(_touches.size()); }
    // In the order the fingers went down; an index out of range gives a touch with fingerId -1.
    Touch GetTouch(int index) const;

    // Mouse button 0 or the first touch is down.
    bool IsPrimaryPointerHeld() const;

    // Maintained by the UI's event system: whether the pointer is over a UI element this frame.
    void SetPointerOverUI(bool over) {
        _pointerOverUI = over;
        _overProbe = nullptr;
    }
    // The same for a mouse that only hovers: `probe` hit-tests `at` when someone first asks, as
    // most frames nobody does and a hit test walks every canvas.
    void SetPointerOverUI(bool (*probe)(glm::vec2), glm::vec2 at) {
        _overProbe = probe;
        _overProbeAt = at;
    }
    bool IsPointerOverUI() const {
        if (_overProbe) {
            _pointerOverUI = _overProbe(_overProbeAt);
            _overProbe = nullptr;
        }
        return _pointerOverUI;
    }

  private:
    static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
    static size_t Index(KeyCode key);
    Touch* Find(int fingerId);

    std::bitset<kKeys> _held, _down, _up;
    bool _mouseHeld[kMouseButtons] = {};
    bool _mouseDown[kMouseButtons] = {};
    bool _mouseUp[kMouseButtons] = {};
    glm::vec2 _mousePosition{0.0f};
    std::vector<Touch> _touches;
    mutable bool _pointerOverUI = false;
    mutable bool (*_overProbe)(glm::vec2) = nullptr;
    glm::vec2 _overProbeAt{0.0f};
};

}  // namespace platform
