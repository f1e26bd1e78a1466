#pragma once
// A clickable widget: `onClick` fires when a pointer is pressed and released
// over it while it is interactable.
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Button : public Selectable, public IPointerClickHandler {
  public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& data) override;
    // What a click does, for code that presses the button itself (debug keys, autoplay).
    void Press();
};

}  // namespace platform
