#pragma once
// What the tweened transitions share: an ease and a duration, the element's canvas group (adopted
// at the first start that finds none held, and kept from then on) and the tween that plays.
#include <optional>

#include "platform/core/Ref.h"
#include "platform/core/Tween.h"
#include "ui/UIAnimation.h"

namespace Kesto::UINavigation::DOAnimations {

class UIAnimTweenBase : public UIAnimation {
  public:
    platform::Ease ease;
    float duration = 0.25f;

  protected:
    explicit UIAnimTweenBase(platform::Ease defaultEase) : ease(defaultEase) {}

    platform::Ref<platform::CanvasGroup> _canvasGroup;
    platform::TweenHandle _tween;
};

// A transition of the element's size or place that may fade it alongside: in from transparent over
// the first part of the duration, out to transparent over the last. Alpha is back at 1 once it ends.
class UIAnimFadingBase : public UIAnimTweenBase {
  public:
    bool doFade;
    float fadeDurationPercent = 0.5f;

    void Kill() override;
    virtual bool IsIn() const = 0;

  protected:
    UIAnimFadingBase(platform::Ease defaultEase, bool fadeByDefault)
        : UIAnimTweenBase(defaultEase), doFade(fadeByDefault) {}

    // Drops the tweens of a previous start (without their completions) and starts the fade when
    // `doFade`; `fadeEase` empty leaves the tween's own ease.
    void StartOver(platform::CanvasGroup* canvasGroup, std::optional<platform::Ease> fadeEase);
    // Puts alpha back at rest once the transition completes.
    void RestAlpha();

    platform::TweenHandle _fadeTween;
};

void AdoptCanvasGroup(platform::Ref<platform::CanvasGroup>& held, platform::CanvasGroup* passed);
void SetAlpha(const platform::Ref<platform::CanvasGroup>& group, float alpha);
// An alpha tween of the group on unscaled time; `delay` only when above 0.
platform::TweenHandle FadeTween(const platform::Ref<platform::CanvasGroup>& group, float to, float duration,
                                float delay);
// Kills a held tween with its completion and forgets it.
void CompleteAndForget(platform::TweenHandle& tween);

}  // namespace Kesto::UINavigation::DOAnimations
