/*
 * Runs the show and hide steps of an element around its optional transitions. Show and Hide call
 * the will hook, stop a running transition, then either start the new one or finish at once
 * through the did hook. After a transition, the end goes through OnShowComplete or OnHideComplete,
 * which derived classes supply.
 */
#include "ui/UIAnimationBehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Kesto::UINavigation {

void UIAnimationBehaviour::Awake() {
    if (!GetComponent<platform::RectTransform>()) gameObject().AddComponent<platform::RectTransform>();
    GetCanvasGroup();
}

// Stays true while an out transition plays, because the element is deactivated only when it ends.
bool UIAnimationBehaviour::IsShown() const {
    return gameObject().activeSelf();
}

platform::CanvasGroup* UIAnimationBehaviour::GetCanvasGroup() {
    // Fetched on demand, so a call made before Awake works too.
    if (!_canvasGroup) {
        platform::CanvasGroup* group = GetComponent<platform::CanvasGroup>();
        if (!group) group = gameObject().AddComponent<platform::CanvasGroup>();
        _canvasGroup = group;
    }
    return _canvasGroup.Get();
}

void UIAnimationBehaviour::StopRunningAnimation() {
    if (UIAnimation* running = _runningAnimation.Get()) {
        running->Kill();
        _runningAnimation.Reset();
    }
}

// Completions hold a handle, not the element: a transition may outlive the element it animates when
// it sits on another object (a colour transition on a shared graphic).
void UIAnimationBehaviour::Show(bool animated) {
    OnContentWillShow();
    gameObject().SetActive(true);
    StopRunningAnimation();
    UIAnimation* in = inAnimation.Get();
    if (!animated || !in) {
        OnContentDidShow();
        return;
    }
    // Set before the start, so a completion that runs inside StartAnimation can still clear it.
    _runningAnimation = in;
    in->StartAnimation(transform(), GetCanvasGroup(), [self = platform::Ref<UIAnimationBehaviour>(this)] {
        if (UIAnimationBehaviour* element = self.Get()) element->OnShowComplete();
    });
}

void UIAnimationBehaviour::Hide(bool animated) {
    OnContentWillHide();
    StopRunningAnimation();
    UIAnimation* out = outAnimation.Get();
    if (animated && out) {
        _runningAnimation = out;
        out->StartAnimation(transform(), GetCanvasGroup(),
                            [self = platform::Ref<UIAnimationBehaviour>(this)] {
                                if (UIAnimationBehaviour* element = self.Get()) element->OnHideComplete();
                            });
        return;
    }
    // Here the element is inactive before the did hook runs, whatever order the derived class uses
    // after a transition.
    gameObject().SetActive(false);
    OnContentDidHide();
}

}  // namespace Kesto::UINavigation
