#pragma once
#include "platform/Engine.h"

namespace Kesto {

// Keeps its element inside the screen's safe area. Where there is nothing to keep clear of (a
// desktop, Android) it removes itself when created and the element keeps its editor layout.
class iOSSafeAreaPanel : public Component {
  public:
    // Added to the top and bottom insets: the top inset of a notch is generous, so a little of it
    // is given back by default.
    float topMarginPoints = -8;
    float bottomMarginPoints = 0;
    // The reference canvas the element is laid out on.
    Vector2 canvasSize{720, 1280};

    void Awake() override;
    // Pulls the element's edges in by the insets, converted from points to canvas units.
    void ApplySafeArea();
};

}  // namespace Kesto
