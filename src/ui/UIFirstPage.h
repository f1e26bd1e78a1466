#pragma once
// Marks the page on the same element as the start of the page history.
#include "platform/core/Component.h"

namespace Kesto::UINavigation {

class UIFirstPage : public platform::Component {
  public:
    void Awake() override;
    void SwitchFirstPage(bool animated);
};

}  // namespace Kesto::UINavigation
