#pragma once
// Base of the widgets a pointer works (buttons, sliders, text fields): an
// interactable switch that canvas groups can override, and per-state looks
// on a target image (a sprite swap when a state sprite is set, else a tint).
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/PointerHandlers.h"

namespace platform {

class Image;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    enum class State { Normal, Pressed, Disabled };

    bool interactable = true;
    Ref<Image> targetGraphic;                   // the image that shows the state; this object's by default
    std::shared_ptr<Sprite> highlightedSprite;  // kept for art that has one; a mouse has no hover look yet
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> disabledSprite;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable itself and not switched off by a canvas group above it.
    bool IsInteractable() const;
    State state() const;

    void Awake() override;
    void LateUpdate() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnDisable() override { _pressed = false; }

  protected:
    void ApplyState();

  private:
    bool _pressed = false;
    std::shared_ptr<Sprite> _normalSprite;
    bool _swapped = false;
};

}  // namespace platform
