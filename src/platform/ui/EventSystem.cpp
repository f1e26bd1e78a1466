/*
 * Turns mouse and touch state into calls on pointer handlers, with one Pointer record per finger
 * and one for the mouse. Process feeds them through Update, which hit-tests where needed and then
 * runs Press, Move and Release in that order, so a press and release within one frame deliver
 * both. Afterwards fingers no longer reported are released and dropped, and the over-UI answer is
 * stored, or left pending for a hovering mouse.
 */
#include "platform/ui/EventSystem.h"

#include "platform/time/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/PointerHandlers.h"

namespace platform {

EventSystem::EventSystem() {
    s_current = this;
}

EventSystem::~EventSystem() {
    // Only the current system clears the pointer, so destroying an older one leaves its successor
    // in place.
    if (s_current == this) s_current = nullptr;
}

EventSystem* EventSystem::current() {
    return s_current;
}

bool EventSystem::IsPointOverUI(Vector2 screenPoint) {
    return GraphicRaycaster::Raycast(screenPoint) != nullptr;
}

bool EventSystem::IsPointerOverGameObject() const {
    // The first call after a hovering frame does the ray cast and keeps the result; later calls
    // reuse it until the next Process.
    if (_hoverPending) {
        _overUI = IsPointOverUI(_hoverAt);
        _hoverPending = false;
    }
    return _overUI;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* old = _selected.Get();
    if (old == object) return;
    // Stored before the callback, so a deselect handler that asks for the selection already sees
    // the new object.
    _selected = object;
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
}

void EventSystem::OnObjectDestroyed(GameObject& object) {
    // Pointers must not keep delivering to an object that is going away.
    for (auto& [id, p] : _pointers) {
        PointerEventData& d = p.data;
        // With the press target gone, Release skips both pointer up and click; with the drag
        // target gone, Move returns at once.
        if (d.pointerPress == &object) d.pointerPress = nullptr;
        if (d.pointerDrag == &object) d.pointerDrag = nullptr, d.dragging = false;
        if (d.pointerEnter == &object) d.pointerEnter = nullptr;
    }
}

void EventSystem::Press(Pointer& p) {
    PointerEventData& d = p.data;
    d.pressPosition = d.position;
    d.delta = Vector2(0);
    d.eligibleForClick = true;
    d.dragging = false;
    GameObject* hit = d.pointerEnter;
    GameObject* pressed = FindHandler<IPointerDownHandler>(hit);
    if (pressed) Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // An object that handles clicks but not presses still becomes the press target, because
    // Release only clicks what was pressed.
    if (!pressed) pressed = FindHandler<IPointerClickHandler>(hit);
    d.pointerPress = pressed;
    // A press that finds no handler passes null here and so clears the selection.
    SetSelectedGameObject(pressed);
    d.pointerDrag = FindHandler<IDragHandler>(hit);
    if (d.pointerDrag)
        Execute<IInitializePotentialDragHandler>(
            d.pointerDrag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Move(Pointer& p) {
    PointerEventData& d = p.data;
    if (!d.pointerDrag) return;
    // Measured from the press point, not the last frame. At the default threshold of 10, a press
    // at (100, 100) starts dragging at (106, 108), exactly 10 pixels away, but not at (105, 105),
    // about 7 away.
    if (!d.dragging && glm::length(d.position - d.pressPosition) >= dragThreshold) {
        Execute<IBeginDragHandler>(d.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
        // A drag handed to another object (a scroll view under a button) ends the press: no click.
        if (d.pointerPress && d.pointerPress != d.pointerDrag) {
            Execute<IPointerUpHandler>(d.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.pointerPress = nullptr;
            d.eligibleForClick = false;
        }
    }
    // The target is checked again because OnObjectDestroyed may have cleared it during the
    // handlers above. The frame that begins a drag falls through to here, so it can deliver its
    // first OnDrag as well.
    if (d.dragging && d.pointerDrag && d.delta != Vector2(0))
        Execute<IDragHandler>(d.pointerDrag, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(Pointer& p) {
    PointerEventData& d = p.data;
    if (d.pointerPress) {
        Execute<IPointerUpHandler>(d.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        // Both ends of a click resolve upwards to a handler, so pressing a button's label and
        // releasing on its background still counts as the same target.
        GameObject* clickTarget = FindHandler<IPointerClickHandler>(d.pointerEnter);
        if (d.eligibleForClick && clickTarget == d.pointerPress) {
            // Clicks less than 0.3 seconds apart add up: after a first click at 1.0, one at 1.2
            // has count 2, and one at 1.6 starts again at 1.
            d.clickCount = (Time::unscaledTime() - d.clickTime < 0.3f) ? d.clickCount + 1 : 1;
            d.clickTime = Time::unscaledTime();
            Execute<IPointerClickHandler>(clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
        }
    }
    if (d.dragging && d.pointerDrag)
        Execute<IEndDragHandler>(d.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.pointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.dragging = false;
    d.eligibleForClick = false;
}

void EventSystem::Update(int id, Vector2 position, bool pressed, bool held, bool released) {
    Pointer& p = _pointers[id];
    p.seen = true;
    PointerEventData& d = p.data;
    d.pointerId = id;
    // A new finger's record holds no earlier position worth comparing, so a press starts without
    // movement instead of a jump.
    d.delta = pressed ? Vector2(0) : position - d.position;
    d.position = position;
    // A press, a release, a drag under way and a finger (whose place over the UI the game reads
    // while it is down) need what lies under them now; a mouse that only hovers is asked later.
    if (pressed || released || (held && d.pointerDrag) || id != kMouse) {
        Graphic* top = GraphicRaycaster::Raycast(position);
        d.pointerEnter = top ? &top->gameObject() : nullptr;
        p.enterKnown = true;
    } else {
        d.pointerEnter = nullptr;
        p.enterKnown = false;
    }
    if (pressed) Press(p);
    // Also runs on release, so movement in the final frame reaches the drag before Release ends
    // it.
    if (held || released) Move(p);
    if (released) Release(p);
}

void EventSystem::Process(InputState& input) {
    // Update sets this again for each pointer it handles; a finger still unmarked after the loops
    // below is no longer reported.
    for (auto& [id, p] : _pointers) p.seen = false;
    bool over = false;

    // The mouse is a pointer only while it is not standing in for a touch.
    Vector2 mouse = input.MousePosition();
    bool mouseDown = input.GetMouseButtonDown(0), mouseHeld = input.GetMouseButton(0),
         mouseUp = input.GetMouseButtonUp(0);
    bool hovering = false;
    if (input.TouchCount() == 0) {
        Update(kMouse, mouse, mouseDown, mouseHeld, mouseUp);
        const Pointer& p = _pointers[kMouse];
        hovering = !p.enterKnown;
        over = over || p.data.pointerEnter != nullptr;
    }
    for (int i = 0; i < input.TouchCount(); ++i) {
        Touch t = input.GetTouch(i);
        bool began = t.phase == TouchPhase::Began;
        bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        Update(t.fingerId, t.position, began, !ended, ended);
        over = over || _pointers[t.fingerId].data.pointerEnter != nullptr;
    }
    // A finger that vanished without an end (focus lost) still lets go of what it held.
    for (auto it = _pointers.begin(); it != _pointers.end();) {
        // The mouse is exempt because it is skipped while touches exist, yet keeps its record.
        if (!it->second.seen && it->first != kMouse) {
            if (it->second.data.pointerPress || it->second.data.dragging) {
                // Cleared before Release, so the objects get their pointer up and end of drag but
                // no click.
                it->second.data.eligibleForClick = false;
                Release(it->second);
            }
            it = _pointers.erase(it);
        } else {
            ++it;
        }
    }
    // For a hovering mouse this is only a placeholder false, which IsPointerOverGameObject
    // replaces when the pending test runs.
    _overUI = over;
    _hoverPending = hovering;
    _hoverAt = mouse;
    if (hovering)
        input.SetPointerOverUI(&EventSystem::IsPointOverUI, mouse);
    else
        input.SetPointerOverUI(over);
}

}  // namespace platform
