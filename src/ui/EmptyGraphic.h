#pragma once
#include "platform/ui/Graphic.h"

namespace Kesto::UI {

// Catches touches over its rectangle and draws nothing: an invisible blocker or a bigger hit area.
class EmptyGraphic : public platform::Graphic {
  public:
    void Draw(platform::SpriteBatch&, const DrawContext&) override {}
};

}  // namespace Kesto::UI
