#pragma once
// An on/off switch: a background picture per state and a knob that slides between two positions.
#include <memory>

#include "platform/Engine.h"

namespace platform {
class Button;
class Image;
class RectTransform;
class Sprite;
}  // namespace platform

namespace Kesto::UI {

class UIToggleButton : public Component {
  public:
    platform::Image* stateColor = nullptr;
    std::shared_ptr<platform::Sprite> onColor;
    std::shared_ptr<platform::Sprite> offColor;
    platform::RectTransform* handle = nullptr;
    float handleOffsetX = 40;
    float animationTime = 0.2f;

    void Awake() override;
    void SetOn(bool onState, bool animated);
    bool IsOn() const { return _on; }
    // The switch's button; added with the switch if its element had none.
    platform::Button* button();

  private:
    platform::Button* _button = nullptr;
    bool _on = false;
};

}  // namespace Kesto::UI
