#pragma once
#include "KestoLocalization/LocalizedPair.h"
#include "platform/Engine.h"

namespace Kesto::Localization {

// Gives the button on its object the package's sprites for each of its states.
class LocalizingButton : public Component {
  public:
    SpriteKeyWrapper normalKey;
    SpriteKeyWrapper highlightKey;
    SpriteKeyWrapper pressKey;
    SpriteKeyWrapper disableKey;

    void Start() override;
};

}  // namespace Kesto::Localization
