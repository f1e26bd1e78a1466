/*
 * Derives a widget's state from its interactable switch, the canvas groups and a pressed flag, and
 * shows it on the target image. The pointer handlers apply the look at once; LateUpdate applies it
 * again each frame, so a changed switch or group shows without any notification.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace platform {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

// Disabled wins over a press still held.
Selectable::State Selectable::state() const {
    if (!IsInteractable()) return State::Disabled;
    return _pressed ? State::Pressed : State::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Image>();
}

// A press on a disabled widget is not remembered, so enabling it under a held pointer does not
// show it pressed.
void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) _pressed = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    _pressed = false;
    ApplyState();
}

void Selectable::LateUpdate() {
    ApplyState();
}

void Selectable::ApplyState() {
    Image* image = targetGraphic.Get();
    if (!image) return;
    State s = state();
    const std::shared_ptr<Sprite>& swap = s == State::Pressed    ? pressedSprite
                                          : s == State::Disabled ? disabledSprite
                                                                 : _normalSprite;
    // Saved only while no state sprite is shown; otherwise going from pressed straight to disabled
    // would save the pressed sprite as the normal one.
    if (!_swapped) _normalSprite = image->sprite;  // game code may change it while normal
    if (s != State::Normal && swap) {
        image->sprite = swap;
        _swapped = true;
    } else if (_swapped) {
        image->sprite = _normalSprite;
        _swapped = false;
    }
    // With a sprite for the state the sprite says it all; otherwise the colour does.
    bool swapped = s != State::Normal && swap;
    image->stateTint = swapped                ? Color(1, 1, 1, 1)
                       : s == State::Pressed  ? pressedColor
                       : s == State::Disabled ? disabledColor
                                              : normalColor;
}

}  // namespace platform
