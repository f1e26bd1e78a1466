#pragma once
// The show/hide life cycle shared by pages and popups: four hooks around an optional in or out
// transition. "Shown" is the element's own active flag.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/UIAnimation.h"

namespace platform {
class CanvasGroup;
}

namespace Kesto::UINavigation {

class UIAnimationBehaviour : public platform::Component {
  public:
    platform::Ref<UIAnimation> inAnimation;
    platform::Ref<UIAnimation> outAnimation;

    // Pages and popups need a UI rectangle and a canvas group; both are added when missing.
    void Awake() override;

    bool IsShown() const;
    void Show(bool animated);
    void Hide(bool animated);
    platform::CanvasGroup* GetCanvasGroup();
    bool IsAnimating() const { return static_cast<bool>(_runningAnimation); }

  protected:
    virtual void OnContentWillShow() = 0;
    virtual void OnContentDidShow() = 0;
    virtual void OnContentWillHide() = 0;
    virtual void OnContentDidHide() = 0;
    virtual void OnShowComplete() = 0;
    virtual void OnHideComplete() = 0;

    // Kills a running transition: its completion runs first, inside this call.
    void StopRunningAnimation();

    platform::Ref<UIAnimation> _runningAnimation;

  private:
    platform::Ref<platform::CanvasGroup> _canvasGroup;
};

}  // namespace Kesto::UINavigation
