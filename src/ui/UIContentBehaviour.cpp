/*
 * Blocks input from the will-show step until did-show and again from will-hide on, raising the
 * element's own event after each change.
 */
#include "ui/UIContentBehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace Kesto::UINavigation {

void UIContentBehaviour::OnContentWillShow() {
    GetCanvasGroup()->interactable = false;
    RaiseWillShow();
}

void UIContentBehaviour::OnContentDidShow() {
    GetCanvasGroup()->interactable = true;
    RaiseDidShow();
}

void UIContentBehaviour::OnContentWillHide() {
    GetCanvasGroup()->interactable = false;
    RaiseWillHide();
}

void UIContentBehaviour::OnContentDidHide() {
    // Input stays blocked until the next did-show.
    RaiseDidHide();
}

void UIContentBehaviour::OnShowComplete() {
    // Cleared first, so a listener that calls Hide does not kill the transition that has just
    // ended.
    _runningAnimation.Reset();
    OnContentDidShow();
}

void UIContentBehaviour::OnHideComplete() {
    _runningAnimation.Reset();
    if (_didHide == DidHide::AfterLeaving) {
        gameObject().SetActive(false);
        OnContentDidHide();
        return;
    }
    // Listeners of did-hide still see the element on screen; it leaves right after.
    OnContentDidHide();
    gameObject().SetActive(false);
}

}  // namespace Kesto::UINavigation
