/*
 * Keeps a clamped value and mirrors it in the anchors of the fill and the handle. Pointer input
 * becomes a fraction of the track, then a value, and ends in SetValue like a change made by code,
 * so both notify alike.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace platform {

// The bounds are sorted first because std::clamp needs the lower one first, and minValue may be
// the larger.
float Slider::Clamp(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
    _value = Clamp(v);
    UpdateVisuals();
}

// Compares after clamping and rounding, so a request that ends on the same value fires nothing.
void Slider::SetValue(float v) {
    float old = _value;
    SetValueWithoutNotify(v);
    if (_value != old) onValueChanged.Invoke(_value);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return math::InverseLerp(minValue, maxValue, _value);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(math::Lerp(minValue, maxValue, math::Clamp01(t)));
}

// Runs when a value is set; changing minValue or maxValue alone leaves the visuals as they were.
void Slider::UpdateVisuals() {
    float t = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin.x = 0;
        fill->anchorMax.x = t;
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin.x = t;
        handle->anchorMax.x = t;
    }
}

// On a track from x = -100 with width 200, a local x of 50 gives 150 / 200 = 0.75. Points beyond
// the ends are clamped by SetNormalizedValue.
void Slider::SetFromPointer(Vector2 screenPoint) {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    // The fill's parent spans the track; without one the slider's own rectangle does.
    RectTransform* track = fillRect ? fillRect->parentRect() : rt;
    if (!track) track = rt;
    Rect r = track->rect();
    if (r.width <= 0) return;
    Vector2 local = track->ScreenToLocalPoint(screenPoint);
    SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

}  // namespace platform
