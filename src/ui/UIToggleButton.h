#pragma once
#include <memory>

#include "platform/Engine.h"
#include "platform/core/Tween.h"
#include "platform/render/Sprite.h"

namespace platform {
class Image;
class RectTransform;
}  // namespace platform

namespace Kesto::UI {

// An on/off switch: a background picture per state and a knob that slides between -x and +x.
// Its element carries a button for the press, added with the switch when it has none.
class UIToggleButton : public Component {
  public:
    Ref<platform::Image> stateColor;
    std::shared_ptr<platform::Sprite> onColor;
    std::shared_ptr<platform::Sprite> offColor;
    Ref<platform::RectTransform> handle;
    float handleOffsetX = 40;
    float animationTime = 0.2f;

    void Awake() override;
    void SetOn(bool onState, bool animated);
    bool isOn() const { return _on; }

  private:
    bool _on = false;
    platform::TweenHandle _slide;
};

}  // namespace Kesto::UI
