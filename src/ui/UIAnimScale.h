#pragma once
// Scale transitions: the element grows from a dot (in) or shrinks to one (out), optionally width first,
// optionally fading alongside. Scale and alpha are back at rest once the transition ends.
#include "platform/core/Math.h"
#include "ui/UIAnimTween.h"

namespace Kesto::UINavigation::DOAnimations {

class UIAnimScaleBase : public UIAnimFadingBase {
  public:
    bool splitScale = false;
    float xyDurationSplit = 0.25f;

    static inline const platform::Vector3 MAX_SCALE{1, 1, 1};
    static inline const platform::Vector3 MIN_SCALE{0.01f, 0.01f, 0.01f};

    void StartAnimation(platform::Transform& target, platform::CanvasGroup* canvasGroup,
                        AnimationDelegate onComplete) override;

  protected:
    UIAnimScaleBase() : UIAnimFadingBase(platform::Ease::OutBack, true) {}
};

class UIAnimScaleIn : public UIAnimScaleBase {
  public:
    bool IsIn() const override { return true; }
};

class UIAnimScaleOut : public UIAnimScaleBase {
  public:
    bool IsIn() const override { return false; }
};

}  // namespace Kesto::UINavigation::DOAnimations
