#pragma once
// The menu as a person sees it: the title over the waiting arena, the rank, the name field, a big
// start button with the skin list and settings beside it, and the sub-screens and popup above.
// The screens' components keep the state and the actions; this builds their elements and keeps the
// rank's name current.
#include "platform/Engine.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

class MenuUIManager;

class MenuLook : public Component {
  public:
    // A canvas with the menu, its sub-screens and the wiring to `MenuUIManager`, as one root object.
    static MenuUIManager* Create();

    void LateUpdate() override;

  private:
    void ShowRank();

    platform::Text* _rankName = nullptr;
    int _shownRank = -1, _shownStars = -1;
};
