/*
 * Holds the helpers behind the fade, scale and slide transitions. StartOver clears earlier tweens
 * and starts the fade, the derived class then sets _tween, and its completion calls RestAlpha.
 * Kill finishes both tweens early.
 */
#include "ui/UIAnimTween.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace Kesto::UINavigation::DOAnimations {

using platform::CanvasGroup;
using platform::Ref;
using platform::TweenHandle;

void AdoptCanvasGroup(Ref<CanvasGroup>& held, CanvasGroup* passed) {
    if (!held) held = passed;
}

void SetAlpha(const Ref<CanvasGroup>& group, float alpha) {
    if (group) group->alpha = alpha;
}

TweenHandle FadeTween(const Ref<CanvasGroup>& group, float to, float duration, float delay) {
    TweenHandle tween = platform::DOTween::To([group] { return group ? group->alpha : 0.0f; },
                                              [group](float a) { SetAlpha(group, a); }, to, duration)
                            .SetUpdate(true);
    if (group) tween.SetTarget(&group->gameObject());
    if (delay > 0) tween.SetDelay(delay);
    return tween;
}

void CompleteAndForget(TweenHandle& tween) {
    // The copy lets the member be empty while the completion runs inside Kill.
    TweenHandle held = tween;
    tween = {};
    held.Kill(true);
}

void UIAnimFadingBase::StartOver(CanvasGroup* canvasGroup, std::optional<platform::Ease> fadeEase) {
    _tween.Kill(false);
    _fadeTween.Kill(false);
    _tween = _fadeTween = {};
    if (!doFade) return;
    const bool in = IsIn();
    AdoptCanvasGroup(_canvasGroup, canvasGroup);
    SetAlpha(_canvasGroup, in ? 0.0f : 1.0f);
    // With duration 0.25 and percent 0.5 the fade lasts 0.125: an in fade starts at once, an out
    // fade after 0.125, so that it ends with the movement.
    const float fade = duration * fadeDurationPercent;
    _fadeTween = FadeTween(_canvasGroup, in ? 1.0f : 0.0f, fade, in ? 0.0f : duration - fade);
    if (fadeEase) _fadeTween.SetEase(*fadeEase);
}

void UIAnimFadingBase::RestAlpha() {
    if (doFade) SetAlpha(_canvasGroup, 1);
}

void UIAnimFadingBase::Kill() {
    if (_tween) CompleteAndForget(_tween);
    if (_fadeTween) {
        CompleteAndForget(_fadeTween);
        // Finishing an out fade leaves alpha at 0, so it is set back afterwards.
        SetAlpha(_canvasGroup, 1);
    }
}

}  // namespace Kesto::UINavigation::DOAnimations
