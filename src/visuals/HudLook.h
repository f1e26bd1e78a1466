#pragma once
// The few words on screen during a match: the clock in a pill at the top, the
// number of tops still spinning, and the countdown in big letters. The HUD's
// own components keep the strings; this only shows them.
#include "platform/Engine.h"

namespace platform {
class Text;
class Image;
}  // namespace platform

class HudLook : public Component {
  public:
    // A canvas with the labels, as its own root object.
    static HudLook* Create();

    const platform::Text* Clock() const { return _clock; }
    const platform::Text* Countdown() const { return _countdown; }

    void LateUpdate() override;

  private:
    platform::Text* _clock = nullptr;
    platform::Text* _alive = nullptr;
    platform::Text* _countdown = nullptr;
    platform::Image* _pill = nullptr;
};
