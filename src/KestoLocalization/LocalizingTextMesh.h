#pragma once
#include "KestoLocalization/LocalizedPair.h"
#include "platform/Engine.h"

namespace Kesto::Localization {

// The text-mesh variant: always takes the package's text-mesh font, and touches the text only when
// a key is given.
class LocalizingTextMesh : public Component {
  public:
    TextKeyWrapper key;
    bool changeFontOnly = false;
    FontSizeKeyWrapper sizeLevelKey{"normal"};

    void Start() override;
};

}  // namespace Kesto::Localization
