/*
 * Scales an element between MIN_SCALE and MAX_SCALE, with IsIn() choosing the direction, as one
 * tween or as a width step followed by a full one, while the base class runs the optional fade
 * beside it.
 */
#include "ui/UIAnimScale.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Kesto::UINavigation::DOAnimations {

using platform::Ease;
using platform::Vector3;

void UIAnimScaleBase::StartAnimation(platform::Transform& target, platform::CanvasGroup* canvasGroup,
                                     AnimationDelegate onComplete) {
    StartOver(canvasGroup, Ease::Linear);
    const bool in = IsIn();
    const Vector3 start = in ? MIN_SCALE : MAX_SCALE;
    const Vector3 end = in ? MAX_SCALE : MIN_SCALE;
    target.SetLocalScale(start);
    platform::Transform* t = &target;
    auto done = [this, t, onComplete] {
        // Runs before the scale is reset, so an element shrunk away is hidden before it regains
        // full size.
        if (onComplete) onComplete();
        _tween = {};
        t->SetLocalScale(MAX_SCALE);
        RestAlpha();
    };
    if (!splitScale) {
        _tween = platform::DOScale(target, end, duration).SetEase(ease).SetUpdate(true).OnComplete(done);
        return;
    }
    // The sequence runs on the game's time: a paused game holds a split scale where it is.
    const float widthStep = duration * xyDurationSplit;
    _tween = platform::DOTween::Sequence();
    // With duration and split both 0.25, width takes 0.0625 and the step to full scale the
    // remaining 0.1875.
    _tween.Append(platform::DOScaleX(target, end.x, widthStep).SetEase(ease))
        .Append(platform::DOScale(target, end, duration - widthStep).SetEase(ease))
        .SetTarget(&target.gameObject())
        .OnComplete(done);
}

}  // namespace Kesto::UINavigation::DOAnimations
