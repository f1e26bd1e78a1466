#pragma once
// Fade transitions: the canvas group's alpha from 0 to 1 (in) or 1 to 0 (out); alpha is back at 1 once
// the transition ends, so a hidden element is ready for its next show.
#include "platform/core/Ref.h"
#include "platform/core/Tween.h"
#include "ui/UIAnimation.h"

namespace Kesto::UINavigation::DOAnimations {

class UIAnimFadeBase : public UIAnimation {
  public:
    platform::Ease ease = platform::Ease::InOutCubic;
    float duration = 0.25f;

    void StartAnimation(platform::Transform& target, platform::CanvasGroup* canvasGroup,
                        AnimationDelegate onComplete) override;
    void Kill() override;

  protected:
    float _fromAlpha = 0, _toAlpha = 1;
    platform::Ref<platform::CanvasGroup> _canvasGroup;
    platform::TweenHandle _tween;
};

class UIAnimFadeIn : public UIAnimFadeBase {
  public:
    UIAnimFadeIn() {
        _fromAlpha = 0;
        _toAlpha = 1;
    }
};

class UIAnimFadeOut : public UIAnimFadeBase {
  public:
    UIAnimFadeOut() {
        _fromAlpha = 1;
        _toAlpha = 0;
    }
};

// Shared by the families that own a canvas group: the group is adopted at the first start that finds
// none held, and kept from then on.
void AdoptCanvasGroup(platform::Ref<platform::CanvasGroup>& held, platform::CanvasGroup* passed);
void SetAlpha(const platform::Ref<platform::CanvasGroup>& group, float alpha);
// An alpha tween of the group on unscaled time; `delay` only when above 0.
platform::TweenHandle FadeTween(const platform::Ref<platform::CanvasGroup>& group, float to, float duration,
                                float delay);
// Kills a held tween with its completion and forgets it.
void CompleteAndForget(platform::TweenHandle& tween);

}  // namespace Kesto::UINavigation::DOAnimations
