/*
 * Forwards a popup's open and close requests to PopupNavigation, which holds the state of what is
 * open; the popup itself stores only the data it is opened with.
 */
#include "ui/UIPopupBehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "ui/PopupNavigation.h"

namespace Kesto::UINavigation {

void UIPopupBehaviour::Open(bool animated) {
    PopupNavigation::OpenPopup(this, animated, true);
}

void UIPopupBehaviour::OpenImmediately(bool animated) {
    PopupNavigation::OpenPopup(this, animated, false);
}

void UIPopupBehaviour::OpenWithData(std::any data, bool animated) {
    // Stored before the navigation call, so code that runs during opening already finds the new
    // data.
    uiData = std::move(data);
    PopupNavigation::OpenPopup(this, animated, false);
}

void UIPopupBehaviour::OpenImmediatelyWithData(std::any data, bool animated) {
    uiData = std::move(data);
    PopupNavigation::OpenPopup(this, animated, true);
}

void UIPopupBehaviour::Close(bool animated) {
    // A refused close is only logged; the caller gets no result back.
    if (!PopupNavigation::ClosePopup(this, animated)) platform::Log::Warning("关闭弹窗失败: " + name());
}

bool UIPopupBehaviour::HasOpeningPopup() {
    return PopupNavigation::HasPopupOpened();
}

UIPopupBehaviour* UIPopupBehaviour::GetCurrentOpeningPopup() {
    return PopupNavigation::CurrentOpeningPopup();
}

}  // namespace Kesto::UINavigation
