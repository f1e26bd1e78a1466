#pragma once
// Prints the page history (N) and the popup queue and stack (M) to the log (only with --dev).
#include "platform/Engine.h"

namespace Kesto::UINavigation::Internal {

class UINavigationDebug : public Component {
  public:
    platform::KeyCode printPageKey = platform::KeyCode::N;
    platform::KeyCode printPopupKey = platform::KeyCode::M;
    void Update() override;
};

}  // namespace Kesto::UINavigation::Internal
