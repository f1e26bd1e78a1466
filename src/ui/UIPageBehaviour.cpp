/*
 * Passes a page's requests to PageNavigation, which holds the history; a refused step back is only
 * logged.
 */
#include "ui/UIPageBehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "ui/PageNavigation.h"

namespace Kesto::UINavigation {

using platform::Log;

void UIPageBehaviour::SwitchToThisPage(bool animated) {
    PageNavigation::GoToPage(this, animated);
}

void UIPageBehaviour::GoBack(bool animated) {
    if (!PageNavigation::GoBack(this, animated)) Log::Warning("返回上一页面出错: " + name());
}

void UIPageBehaviour::GoBackUntilThisPageOnTop(bool animated) {
    if (!PageNavigation::GoBackUntilPageOnTop(this, animated))
        Log::Warning("返回直至这个页面显示，出错: " + name());
}

void UIPageBehaviour::SetCovered(bool covered) {
    // This changes the active flag, so IsShown() is false for a covered page.
    gameObject().SetActive(!covered);
}

UIPageBehaviour* UIPageBehaviour::GetPageOnTop() {
    return PageNavigation::GetPageOnTop();
}

bool UIPageBehaviour::IsFirstPageOnTop() {
    UIPageBehaviour* top = GetPageOnTop();
    // With no page on top the answer is false.
    return top && PageNavigation::IsFirstPage(top);
}

bool UIPageBehaviour::CanTopPageGoBack() {
    return PageNavigation::CanGoBack();
}

void UIPageBehaviour::TopPageGoBack(bool animated) {
    // Goes through the page's own GoBack, so a failure is logged with its name; without a top page
    // nothing happens.
    if (UIPageBehaviour* top = GetPageOnTop()) top->GoBack(animated);
}

}  // namespace Kesto::UINavigation
