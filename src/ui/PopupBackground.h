#pragma once
// The dimming layer drawn right behind the active popup. It moves next to whichever popup needs it;
// showing and hiding take effect at once.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {
class Image;
}

namespace Kesto::UINavigation {

class UIPopupBehaviour;

class PopupBackground : public platform::Component {
  public:
    static constexpr float DEFAULT_DURATION = 0.25f;
    static inline const platform::Color START_COLOR{0, 0, 0, 0};

    void Awake() override;
    void FadeInAsBackground(UIPopupBehaviour* popup);
    void FadeOut();
    bool IsShown() const;
    static PopupBackground* Create();

  private:
    float _duration = DEFAULT_DURATION;
    platform::Ref<platform::Image> _image;
};

}  // namespace Kesto::UINavigation
