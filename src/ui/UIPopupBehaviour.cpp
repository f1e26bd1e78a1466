#include "ui/UIPopupBehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/PopupNavigation.h"

namespace Kesto::UINavigation {

void UIPopupBehaviour::Open(bool animated) {
    PopupNavigation::OpenPopup(this, animated, true);
}

void UIPopupBehaviour::OpenImmediately(bool animated) {
    PopupNavigation::OpenPopup(this, animated, false);
}

void UIPopupBehaviour::OpenWithData(std::any data, bool animated) {
    uiData = std::move(data);
    PopupNavigation::OpenPopup(this, animated, false);
}

void UIPopupBehaviour::OpenImmediatelyWithData(std::any data, bool animated) {
    uiData = std::move(data);
    PopupNavigation::OpenPopup(this, animated, true);
}

void UIPopupBehaviour::Close(bool animated) {
    if (!PopupNavigation::ClosePopup(this, animated)) platform::Log::Warning("关闭弹窗失败: " + name());
}

bool UIPopupBehaviour::HasOpeningPopup() {
    return PopupNavigation::HasPopupOpened();
}

UIPopupBehaviour* UIPopupBehaviour::GetCurrentOpeningPopup() {
    return PopupNavigation::CurrentOpeningPopup();
}

void UIPopupBehaviour::OnContentWillShow() {
    GetCanvasGroup()->interactable = false;
    onPopupWillShow.Invoke(this);
}

void UIPopupBehaviour::OnContentDidShow() {
    GetCanvasGroup()->interactable = true;
    onPopupDidShow.Invoke();
}

void UIPopupBehaviour::OnContentWillHide() {
    GetCanvasGroup()->interactable = false;
    onPopupWillHide.Invoke();
}

void UIPopupBehaviour::OnContentDidHide() {
    onPopupDidHide.Invoke();
}

void UIPopupBehaviour::OnShowComplete() {
    _runningAnimation.Reset();
    OnContentDidShow();
}

void UIPopupBehaviour::OnHideComplete() {
    // Listeners of did-hide still see the popup on screen; it leaves right after.
    _runningAnimation.Reset();
    OnContentDidHide();
    gameObject().SetActive(false);
}

}  // namespace Kesto::UINavigation
