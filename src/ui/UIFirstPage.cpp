/*
 * Registers the page on its own element as the first page, on Awake without animation or later on
 * request.
 */
#include "ui/UIFirstPage.h"

#include "platform/core/GameObject.h"
#include "ui/PageNavigation.h"
#include "ui/UIPageBehaviour.h"

namespace Kesto::UINavigation {

void UIFirstPage::Awake() {
    UIPageBehaviour* page = GetComponent<UIPageBehaviour>();
    // Skipped when the page is already first.
    if (page && !PageNavigation::IsFirstPage(page)) PageNavigation::SetFirstPage(page, false);
}

void UIFirstPage::SwitchFirstPage(bool animated) {
    PageNavigation::SetFirstPage(GetComponent<UIPageBehaviour>(), animated);
}

}  // namespace Kesto::UINavigation
