/*
 * Turns pointer drags, code-set positions and per-frame motion into changes of the content's
 * anchored position. Bounds gives the view and the content in canvas space, and CalculateOffset
 * measures from them how far the content has left the view; dragging and springing both build on
 * that offset. A drag moves the content directly while LateUpdate estimates its velocity, and
 * after the release LateUpdate glides or springs with that velocity. NotifyIfMoved keeps the last
 * reported state, and LateUpdate must call it last because the velocity estimate needs the
 * previous position.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// Gives the overshoot to show for a pull past the edge: the further the pull, the less is added,
// and the result stays below viewSize. With a view of 100, a pull of 100 gives (1 - 1 / 1.55) *
// 100, about 35. The sign follows the pull.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - (1 / ((std::abs(overStretching) * 0.55f / viewSize) + 1))) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

// Factors near zero become 1, because callers divide by this scale.
Vector2 ScrollRect::ContentScale() const {
    RectTransform* c = content.Get();
    RectTransform* parent = c ? c->parentRect() : nullptr;
    Vector2 k = parent ? parent->lossyScale() : Vector2(1);
    for (int i = 0; i < 2; ++i)
        if (std::abs(k[i]) < 1e-6f) k[i] = 1;
    return k;
}

// Growing a short content to the view's size spares the callers a special case. The shift keeps
// the pivot's side in place: with a pivot of 1, content 40..100 in a view 100 long has an excess
// of 40, so its centre goes from 70 to 50 and it spans 0..100, top unchanged.
void ScrollRect::Bounds(Rect& view, Rect& contentBounds) const {
    RectTransform* v = View();
    RectTransform* c = content.Get();
    view = v ? v->canvasRect() : Rect();
    contentBounds = c ? c->canvasRect() : Rect();
    if (!c) return;
    Vector2 size = contentBounds.size(), centre = contentBounds.center();
    for (int i = 0; i < 2; ++i) {
        float excess = view.size()[i] - size[i];
        if (excess > 0) {
            centre[i] -= excess * (c->pivot[i] - 0.5f);
            size[i] = view.size()[i];
        }
    }
    contentBounds = Rect(centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y);
}

// Divides the part hidden before the view's lower edge by all that is hidden: a view starting at 0
// with length 100 and content from -150 with length 300 give 150 / 200 = 0.75. With nothing hidden
// the answer is 0 or 1, which avoids a division by zero. The result is not clamped, so an
// overshoot reads below 0 or above 1.
float ScrollRect::NormalizedPosition(int axis) const {
    Rect view, bounds;
    Bounds(view, bounds);
    float hidden = bounds.size()[axis] - view.size()[axis];
    if (hidden <= 1e-4f) return view.min()[axis] > bounds.min()[axis] + 1e-4f ? 1.0f : 0.0f;
    return (view.min()[axis] - bounds.min()[axis]) / hidden;
}

Vector2 ScrollRect::normalizedPosition() const {
    return {NormalizedPosition(0), NormalizedPosition(1)};
}

// Inverts NormalizedPosition: it finds where the content's lower edge must lie and moves by the
// difference, converted from canvas to content units. The value is not clamped, the horizontal and
// vertical switches are not consulted, and the velocity stays as it is.
void ScrollRect::SetNormalizedPosition(int axis, float value) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (!_havePrev) NotifyIfMoved();  // remember where it was, so this move is reported
    Rect view, bounds;
    Bounds(view, bounds);
    float hidden = bounds.size()[axis] - view.size()[axis];
    float targetMin = view.min()[axis] - value * hidden;
    float delta = targetMin - bounds.min()[axis];
    if (std::abs(delta) > 1e-5f) {
        Vector2 p = c->anchoredPosition;
        p[axis] += delta / ContentScale()[axis];
        c->anchoredPosition = p;
    }
    NotifyIfMoved();
}

// Each axis reports its own move, so listeners may be called twice, the first time with just x
// changed.
void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(0, value.x);
    SetNormalizedPosition(1, value.y);
}

// Works in canvas units and converts back at the end. With a view of 0..100 and content that would
// span 10..310, minOffset is -10, so the content has to go 10 back to the left. The 0.001 margins
// keep rounding noise from counting as an overshoot.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset(0);
    if (movementType == MovementType::Unrestricted || !content) return offset;
    Rect view, bounds;
    Bounds(view, bounds);
    Vector2 k = ContentScale();
    Vector2 lo = bounds.min() + delta * k, hi = bounds.max() + delta * k;
    if (horizontal) {
        float maxOffset = view.xMax() - hi.x, minOffset = view.xMin() - lo.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        // A short list rests at its top, where vertical lists start.
        float maxOffset = view.yMax() - hi.y, minOffset = view.yMin() - lo.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset / k;
}

// An axis that is switched off keeps its current coordinate, whatever the caller computed for it.
void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    c->anchoredPosition = position;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity = Vector2(0);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!isActiveAndEnabled() || !content) return;
    _pointerStart = data.position;
    _contentStart = content->anchoredPosition;
    _dragging = true;
}

// The target is worked out from the drag's start rather than from the last event, so the edge
// correction and rubber band do not add up over events. The offset first puts the content back at
// the edge; the elastic mode then lets part of the pull through again.
void ScrollRect::OnDrag(PointerEventData& data) {
    if (!_dragging || !content) return;
    Canvas* canvas = content->canvas();
    float k = canvas ? canvas->scaleFactor() : 1.0f;
    Vector2 pointerDelta = (data.position - _pointerStart) / k / ContentScale();
    Vector2 position = _contentStart + pointerDelta;
    Vector2 offset = CalculateOffset(position - content->anchoredPosition);
    position += offset;
    if (movementType == MovementType::Elastic) {
        Rect view, bounds;
        Bounds(view, bounds);
        // In content units, to match the offset.
        Vector2 viewSize = view.size() / ContentScale();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewSize.y);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2(0));
    if (dt > 0 && !_dragging && (offset != Vector2(0) || velocity != Vector2(0))) {
        Vector2 position = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            // The spring takes the axis over from inertia while it is outside the view.
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity[axis];
                position[axis] =
                    math::SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                if (std::abs(speed) < 1) speed = 0;
                velocity[axis] = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the decay independent of the frame rate: at 0.135,
                // a speed of 1000 falls to about 367 after half a second and to 135 after one.
                velocity[axis] *= std::pow(decelerationRate, dt);
                // The decay alone would never reach zero, so slow motion is cut off here.
                if (std::abs(velocity[axis]) < 1) velocity[axis] = 0;
                position[axis] += velocity[axis] * dt;
            } else {
                velocity[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition);
        SetContentPosition(position);
    }
    // Must run before NotifyIfMoved overwrites _prevPosition. Blending evens out jerky pointer
    // movement: a frame of 0.02 s gives the new speed a weight of 0.2, and from 0.1 s on it
    // replaces the old one.
    if (_dragging && inertia && dt > 0) {
        Vector2 newVelocity = (c->anchoredPosition - _prevPosition) / dt;
        velocity = glm::mix(velocity, newVelocity, std::min(1.0f, dt * 10));
    }
    NotifyIfMoved();
}

// The first call just records a baseline and fires nothing. A change of the view or the content's
// bounds counts as a move too. The state is stored before the event fires, so a listener that sets
// the same position again does not set off another round.
void ScrollRect::NotifyIfMoved() {
    RectTransform* c = content.Get();
    if (!c) return;
    Rect view, bounds;
    Bounds(view, bounds);
    bool moved = !_havePrev || c->anchoredPosition != _prevPosition || !(view == _prevView) ||
                 !(bounds == _prevContent);
    _prevPosition = c->anchoredPosition;
    _prevView = view;
    _prevContent = bounds;
    if (moved && _havePrev) onValueChanged.Invoke(normalizedPosition());
    _havePrev = true;
}

}  // namespace platform
