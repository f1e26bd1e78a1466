/*
 * Moves a UI element's anchored position between {0, 0} and a point one element size away, then
 * puts back the position it had before the start.
 */
#include "ui/UIAnimSlide.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Kesto::UINavigation::DOAnimations {

using platform::RectTransform;
using platform::Ref;
using platform::Vector2;

// For an element 400 wide and 300 high, ScreenLeft gives {-400, 0} and ScreenTop {0, 300}.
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
    StartOver(canvasGroup, std::nullopt);
    RectTransform* rect = target.gameObject().GetComponent<RectTransform>();
    if (!rect) return;  // only UI elements slide
    // Read before the next line moves the element, as the completion returns it here.
    const Vector2 resting = rect->anchoredPosition;
    rect->anchoredPosition = GetStartPosition(*rect);
    Ref<RectTransform> handle = rect;
    // Getter and setter go through the handle, so a rectangle destroyed mid-slide is left alone.
    _tween = platform::DOTween::To([handle] { return handle ? handle->anchoredPosition : Vector2{}; },
                                   [handle](Vector2 p) {
                                       if (handle) handle->anchoredPosition = p;
                                   },
                                   GetEndPosition(*rect), duration)
                 .SetEase(ease)
                 .SetUpdate(true)
                 .SetTarget(&target.gameObject())
                 .OnComplete([this, handle, resting, onComplete] {
                     // Runs first, so an element that slid out is hidden before it jumps back to
                     // its resting place.
                     if (onComplete) onComplete();
                     _tween = {};
                     if (handle) handle->anchoredPosition = resting;
                     RestAlpha();
                 });
}

}  // namespace Kesto::UINavigation::DOAnimations
