#pragma once
// Colour transitions: a graphic's colour from an off-screen colour to its resting one (in) or back (out).
// The graphic keeps the end colour; nothing is restored afterwards.
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Tween.h"
#include "ui/UIAnimation.h"

namespace platform {
class Graphic;
}

namespace Kesto::UINavigation::DOAnimations {

class UIAnimColorBase : public UIAnimation {
  public:
    platform::Ref<platform::Graphic> graphic;
    platform::Color color{0, 0, 0, 0};
    platform::Ease ease = platform::Ease::InOutCubic;
    float duration = 0.25f;

    void Awake() override;
    void StartAnimation(platform::Transform& target, platform::CanvasGroup* canvasGroup,
                        AnimationDelegate onComplete) override;
    void Kill() override;

  protected:
    // Fixes the start and end colours from the graphic's colour as it is now.
    virtual void CaptureColors() = 0;

    platform::Color _fromColor, _toColor;
    platform::TweenHandle _tween;

  private:
    bool _captured = false;
};

class UIAnimColorIn : public UIAnimColorBase {
  protected:
    void CaptureColors() override;
};

class UIAnimColorOut : public UIAnimColorBase {
  protected:
    void CaptureColors() override;
};

}  // namespace Kesto::UINavigation::DOAnimations
