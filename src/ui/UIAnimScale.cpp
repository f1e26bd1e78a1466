#include "ui/UIAnimScale.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/UIAnimFade.h"

namespace Kesto::UINavigation::DOAnimations {

using platform::Ease;
using platform::Vector3;

void UIAnimScaleBase::StartAnimation(platform::Transform& target, platform::CanvasGroup* canvasGroup,
                                     AnimationDelegate onComplete) {
    _tween.Kill(false);
    _fadeTween.Kill(false);
    _tween = _fadeTween = {};
    const bool in = IsIn();
    const Vector3 start = in ? MIN_SCALE : MAX_SCALE;
    const Vector3 end = in ? MAX_SCALE : MIN_SCALE;
    if (doFade) {
        AdoptCanvasGroup(_canvasGroup, canvasGroup);
        SetAlpha(_canvasGroup, in ? 0.0f : 1.0f);
        const float fade = duration * fadeDurationPercent;
        _fadeTween = FadeTween(_canvasGroup, in ? 1.0f : 0.0f, fade, in ? 0.0f : duration - fade)
                         .SetEase(Ease::Linear);
    }
    target.SetLocalScale(start);
    platform::Transform* t = &target;
    auto done = [this, t, onComplete] {
        if (onComplete) onComplete();
        _tween = {};
        t->SetLocalScale(MAX_SCALE);
        if (doFade) SetAlpha(_canvasGroup, 1);
    };
    if (!splitScale) {
        _tween = platform::DOScale(target, end, duration).SetEase(ease).SetUpdate(true).OnComplete(done);
        return;
    }
    // The sequence runs on the game's time: a paused game holds a split scale where it is.
    const float widthStep = duration * xyDurationSplit;
    _tween = platform::DOTween::Sequence();
    _tween.Append(platform::DOScaleX(target, end.x, widthStep).SetEase(ease))
        .Append(platform::DOScale(target, end, duration - widthStep).SetEase(ease))
        .SetTarget(&target.gameObject())
        .OnComplete(done);
}

void UIAnimScaleBase::Kill() {
    if (_tween) CompleteAndForget(_tween);
    if (_fadeTween) {
        CompleteAndForget(_fadeTween);
        SetAlpha(_canvasGroup, 1);
    }
}

}  // namespace Kesto::UINavigation::DOAnimations
