#pragma once
#include "platform/Engine.h"

namespace platform {
class Text;
}

// Two labels for a blow-up notice; the scene fills them, this holds them together.
class UIBlowUpInfo : public Component {
  public:
    platform::Text* blowUpTarget = nullptr;
    platform::Text* blowUpDistance = nullptr;
};
