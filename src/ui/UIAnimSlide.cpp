#include "ui/UIAnimSlide.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIAnimFade.h"

namespace Kesto::UINavigation::DOAnimations {

using platform::RectTransform;
using platform::Ref;
using platform::Vector2;

Vector2 UIAnimSlideBase::GetPosition(const RectTransform& rect, Position position) {
    const platform::Rect r = rect.rect();
    switch (position) {
        case Position::ScreenLeft:
            return {-r.width, 0};
        case Position::ScreenRight:
            return {r.width, 0};
        case Position::ScreenTop:
            return {0, r.height};
        case Position::ScreenBottom:
            return {0, -r.height};
    }
    return {0, 0};
}

void UIAnimSlideBase::StartAnimation(platform::Transform& target, platform::CanvasGroup* canvasGroup,
                                     AnimationDelegate onComplete) {
    _tween.Kill(false);
    _fadeTween.Kill(false);
    _tween = _fadeTween = {};
    const bool in = IsIn();
    if (doFade) {
        AdoptCanvasGroup(_canvasGroup, canvasGroup);
        SetAlpha(_canvasGroup, in ? 0.0f : 1.0f);
        const float fade = duration * fadeDurationPercent;
        _fadeTween = FadeTween(_canvasGroup, in ? 1.0f : 0.0f, fade, in ? 0.0f : duration - fade);
    }
    RectTransform* rect = target.gameObject().GetComponent<RectTransform>();
    if (!rect) return;  // only UI elements slide
    const Vector2 resting = rect->anchoredPosition;
    rect->anchoredPosition = GetStartPosition(*rect);
    Ref<RectTransform> handle = rect;
    _tween = platform::DOTween::To([handle] { return handle ? handle->anchoredPosition : Vector2{}; },
                                   [handle](Vector2 p) {
                                       if (handle) handle->anchoredPosition = p;
                                   },
                                   GetEndPosition(*rect), duration)
                 .SetEase(ease)
                 .SetUpdate(true)
                 .SetTarget(&target.gameObject())
                 .OnComplete([this, handle, resting, onComplete] {
                     if (onComplete) onComplete();
                     _tween = {};
                     if (handle) handle->anchoredPosition = resting;
                     if (doFade) SetAlpha(_canvasGroup, 1);
                 });
}

void UIAnimSlideBase::Kill() {
    if (_tween) CompleteAndForget(_tween);
    if (_fadeTween) {
        CompleteAndForget(_fadeTween);
        SetAlpha(_canvasGroup, 1);
    }
}

}  // namespace Kesto::UINavigation::DOAnimations
