#pragma once
// Fade transitions: the canvas group's alpha from 0 to 1 (in) or 1 to 0 (out); alpha is back at 1 once
// the transition ends, so a hidden element is ready for its next show.
#include "ui/UIAnimTween.h"

namespace Kesto::UINavigation::DOAnimations {

class UIAnimFadeBase : public UIAnimTweenBase {
  public:
    void StartAnimation(platform::Transform& target, platform::CanvasGroup* canvasGroup,
                        AnimationDelegate onComplete) override;
    void Kill() override;

  protected:
    UIAnimFadeBase(float fromAlpha, float toAlpha)
        : UIAnimTweenBase(platform::Ease::InOutCubic), _fromAlpha(fromAlpha), _toAlpha(toAlpha) {}

    float _fromAlpha, _toAlpha;
};

class UIAnimFadeIn : public UIAnimFadeBase {
  public:
    UIAnimFadeIn() : UIAnimFadeBase(0, 1) {}
};

class UIAnimFadeOut : public UIAnimFadeBase {
  public:
    UIAnimFadeOut() : UIAnimFadeBase(1, 0) {}
};

}  // namespace Kesto::UINavigation::DOAnimations
