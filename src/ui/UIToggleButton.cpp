#include "ui/UIToggleButton.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Kesto::UI {

void UIToggleButton::Awake() {
    button();
}

platform::Button* UIToggleButton::button() {
    if (!_button) _button = GetComponent<platform::Button>();
    if (!_button) _button = gameObject().AddComponent<platform::Button>();
    return _button;
}

void UIToggleButton::SetOn(bool onState, bool animated) {
    _on = onState;
    if (stateColor) stateColor->sprite = onState ? onColor : offColor;
    if (!handle) return;
    const float target = onState ? handleOffsetX : -handleOffsetX;
    platform::RectTransform* knob = handle;
    if (animated) {
        DOTween::Kill(&knob->gameObject());
        DOTween::To([knob] { return knob->anchoredPosition.x; },
                    [knob](float x) { knob->anchoredPosition.x = x; }, target, animationTime)
            .SetTarget(&knob->gameObject());
    } else {
        knob->anchoredPosition = Vector2(target, knob->anchoredPosition.y);
    }
}

}  // namespace Kesto::UI
