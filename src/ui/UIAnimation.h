#pragma once
// A transition that a page or popup plays when it is shown or hidden with animation. The element hands
// over its transform, its canvas group and the action to run when the transition is over.
#include <functional>

#include "platform/core/Component.h"

namespace platform {
class CanvasGroup;
}

namespace Kesto::UINavigation {

using AnimationDelegate = std::function<void()>;

class UIAnimation : public platform::Component {
  public:
    virtual void StartAnimation(platform::Transform& target, platform::CanvasGroup* canvasGroup,
                                AnimationDelegate onComplete) = 0;
    // Stops at once: the held tweens jump to their end and their completion runs before this returns.
    virtual void Kill() = 0;
};

}  // namespace Kesto::UINavigation
