#pragma once
// Escape (or the pad's back button) in the menu: first whatever runs on the page and popup
// navigation (the new-skin popup, then the settings page), then the skin list, like its back button.
#include "platform/Engine.h"

class MenuUIManager;

class MenuBackKey : public Component {
  public:
    void Update() override;
    // One press; true when something was closed.
    static bool GoBack(MenuUIManager& menu);
};
