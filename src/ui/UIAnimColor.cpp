/*
 * Tweens a graphic's colour between `color` and its resting colour. The first capture fixes both
 * ends, in Awake or at the first start, and later starts reuse them. A start puts the graphic on
 * the start colour, then plays the tween; its completion tells the caller and forgets the tween.
 */
#include "ui/UIAnimColor.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"

namespace Kesto::UINavigation::DOAnimations {

using platform::Color;

void UIAnimColorBase::Awake() {
    // The resting colour is read when the transition comes to life; a graphic assigned after that is
    // read at the first start instead.
    if (graphic) {
        CaptureColors();
        _captured = true;
    }
}

void UIAnimColorBase::StartAnimation(platform::Transform&, platform::CanvasGroup*,
                                     AnimationDelegate onComplete) {
    _tween.Kill(false);
    _tween = {};
    platform::Graphic* g = graphic.Get();
    if (!g) return;
    // Captured once only: after an out transition the graphic holds `color`, which must not be
    // read as its resting colour.
    if (!_captured) {
        CaptureColors();
        _captured = true;
    }
    g->color = _fromColor;
    platform::Ref<platform::Graphic> target = graphic;
    _tween = platform::DOTween::To([target] { return target ? target->color : Color{}; },
                                   [target](Color c) {
                                       if (target) target->color = c;
                                   },
                                   _toColor, duration)
                 .SetEase(ease)
                 .SetUpdate(true)
                 .SetTarget(&g->gameObject())
                 .OnComplete([self = platform::Ref<UIAnimColorBase>(this), onComplete] {
                     if (onComplete) onComplete();
                     if (UIAnimColorBase* anim = self.Get()) anim->_tween = {};
                 });
}

void UIAnimColorBase::Kill() {
    platform::TweenHandle held = _tween;
    // Cleared first, so a completion that runs inside Kill finds no tween held.
    _tween = {};
    held.Kill(true);
}

void UIAnimColorIn::CaptureColors() {
    _fromColor = color;
    _toColor = graphic->color;
}

void UIAnimColorOut::CaptureColors() {
    _fromColor = graphic->color;
    _toColor = color;
}

}  // namespace Kesto::UINavigation::DOAnimations
