/*
 * Switches a toggle between its two states by swapping the background sprite and moving the knob
 * to the matching side, at once or with a tween.
 */
#include "ui/UIToggleButton.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Kesto::UI {

void UIToggleButton::Awake() {
    if (!GetComponent<platform::Button>()) gameObject().AddComponent<platform::Button>();
}

void UIToggleButton::SetOn(bool onState, bool animated) {
    // Set before the early returns, so isOn() gives the new state even without a knob or while a
    // slide still runs.
    _on = onState;
    if (platform::Image* background = stateColor.Get()) background->sprite = onState ? onColor : offColor;
    platform::RectTransform* knob = handle.Get();
    if (!knob) return;
    // With the default offset of 40 the knob goes to x = 40 for on and x = -40 for off.
    const float target = onState ? handleOffsetX : -handleOffsetX;
    // A slide still running stops where it is, so the next one starts from there.
    _slide.Kill(false);
    if (!animated) {
        knob->anchoredPosition = {target, knob->anchoredPosition.y};
        return;
    }
    // The callbacks capture the handle and not the raw pointer, so a knob destroyed during the
    // slide reads as 0 and is not written.
    Ref<platform::RectTransform> ref = handle;
    _slide = platform::DOTween::To([ref] { return ref ? ref->anchoredPosition.x : 0.0f; },
                                   [ref](float x) {
                                       if (ref) ref->anchoredPosition.x = x;
                                   },
                                   target, animationTime)
                 .SetTarget(knob);
}

}  // namespace Kesto::UI
