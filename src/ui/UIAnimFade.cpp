#include "ui/UIAnimFade.h"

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
    TweenHandle held = tween;
    tween = {};
    held.Kill(true);
}

void UIAnimFadeBase::StartAnimation(platform::Transform&, CanvasGroup* canvasGroup,
                                    AnimationDelegate onComplete) {
    _tween.Kill(false);
    _tween = {};
    AdoptCanvasGroup(_canvasGroup, canvasGroup);
    SetAlpha(_canvasGroup, _fromAlpha);
    _tween = FadeTween(_canvasGroup, _toAlpha, duration, 0).SetEase(ease).OnComplete([this, onComplete] {
        if (onComplete) onComplete();
        _tween = {};
        SetAlpha(_canvasGroup, 1);
    });
}

void UIAnimFadeBase::Kill() {
    if (!_tween) return;
    CompleteAndForget(_tween);
    SetAlpha(_canvasGroup, 1);
}

}  // namespace Kesto::UINavigation::DOAnimations
