#pragma once
// Slide transitions: the element moves in from one side of its own size (in) or out to it (out),
// optionally fading. Its resting anchored position is restored once the slide completes.
#include "platform/core/Math.h"
#include "ui/UIAnimTween.h"

namespace platform {
class RectTransform;
}

namespace Kesto::UINavigation::DOAnimations {

class UIAnimSlideBase : public UIAnimFadingBase {
  public:
    enum class Position { ScreenLeft = 0, ScreenRight = 1, ScreenTop = 2, ScreenBottom = 3 };

    void StartAnimation(platform::Transform& target, platform::CanvasGroup* canvasGroup,
                        AnimationDelegate onComplete) override;
    virtual platform::Vector2 GetStartPosition(const platform::RectTransform& rect) const = 0;
    virtual platform::Vector2 GetEndPosition(const platform::RectTransform& rect) const = 0;

    // One element's own width or height beside its resting place (not the screen's).
    static platform::Vector2 GetPosition(const platform::RectTransform& rect, Position position);

  protected:
    UIAnimSlideBase() : UIAnimFadingBase(platform::Ease::InOutCubic, false) {}
};

class UIAnimSlideIn : public UIAnimSlideBase {
  public:
    Position fromPosition = Position::ScreenRight;
    bool IsIn() const override { return true; }
    platform::Vector2 GetStartPosition(const platform::RectTransform& rect) const override {
        return GetPosition(rect, fromPosition);
    }
    platform::Vector2 GetEndPosition(const platform::RectTransform&) const override { return {0, 0}; }
};

class UIAnimSlideOut : public UIAnimSlideBase {
  public:
    Position toPosition = Position::ScreenRight;
    bool IsIn() const override { return false; }
    platform::Vector2 GetStartPosition(const platform::RectTransform&) const override { return {0, 0}; }
    platform::Vector2 GetEndPosition(const platform::RectTransform& rect) const override {
        return GetPosition(rect, toPosition);
    }
};

}  // namespace Kesto::UINavigation::DOAnimations
