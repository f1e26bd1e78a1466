#pragma once
// Escape (and the gamepad's back or B button, which the window layer reports as Escape) goes back:
// it closes the popup on screen, else takes the top page off the history. The first page stays.
#include "platform/core/Component.h"

namespace Kesto::UINavigation {

class UIBackKey : public platform::Component {
  public:
    void Update() override;
    // What one press does; true when it closed or left something.
    static bool GoBack();
};

}  // namespace Kesto::UINavigation
