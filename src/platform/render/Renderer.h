#pragma once
// Base of everything a camera draws. Disabling the component hides it (game
// code blinks tops by toggling this); the object's layer decides which
// cameras see it.
#include "platform/core/Component.h"

namespace platform {

class Renderer : public Component {
  public:
    bool visible() const { return enabled(); }
    void SetVisible(bool visible) { SetEnabled(visible); }
    // Drawn this frame: enabled, on an active object.
    bool ShouldDraw() const { return isActiveAndEnabled(); }
};

}  // namespace platform
