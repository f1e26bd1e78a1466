/*
 * Fades a canvas group from _fromAlpha to _toAlpha and sets it to 1 when the tween completes or is
 * killed.
 */
#include "ui/UIAnimFade.h"

namespace Kesto::UINavigation::DOAnimations {

void UIAnimFadeBase::StartAnimation(platform::Transform&, platform::CanvasGroup* canvasGroup,
                                    AnimationDelegate onComplete) {
    _tween.Kill(false);
    _tween = {};
    AdoptCanvasGroup(_canvasGroup, canvasGroup);
    SetAlpha(_canvasGroup, _fromAlpha);
    _tween = FadeTween(_canvasGroup, _toAlpha, duration, 0).SetEase(ease).OnComplete([this, onComplete] {
        // Called before alpha returns to 1, so an element faded out is hidden by then and does not
        // flash.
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
