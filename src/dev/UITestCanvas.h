#pragma once
// Put on a canvas of test screens: shows its first page (made the first page of the history), or
// else its first popup.
#include "platform/Engine.h"

namespace Kesto::UINavigation::Test {

class UITestCanvas : public Component {
  public:
    void Awake() override;
};

}  // namespace Kesto::UINavigation::Test
