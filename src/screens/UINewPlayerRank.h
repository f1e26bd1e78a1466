#pragma once
#include <string>

#include "platform/Engine.h"

namespace platform {
class Text;
}

// The rank-up banner: opens with the new rank's name (and the king stars at the top rank), closes
// by itself after a moment.
class UINewPlayerRank : public Component {
  public:
    platform::Text* tips = nullptr;

    void Update() override;
    void Show(float dismissTime);

    // The banner's line for the profile's rank as it stands.
    static std::string Line();

  private:
    float _dismissTime = 0;
    bool _hiding = false;
};
