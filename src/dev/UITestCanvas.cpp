/*
 * On waking, it shows one child found by search, without animation state being kept here.
 */
#include "dev/UITestCanvas.h"

#include "ui/UIFirstPage.h"
#include "ui/UIPageBehaviour.h"
#include "ui/UIPopupBehaviour.h"

namespace Kesto::UINavigation::Test {

void UITestCanvas::Awake() {
    if (auto* page = gameObject().GetComponentInChildren<UIPageBehaviour>()) {
        // The marker is added before Show, and just once.
        if (!page->GetComponent<UIFirstPage>()) page->gameObject().AddComponent<UIFirstPage>();
        page->Show(false);
        return;
    }
    if (auto* popup = gameObject().GetComponentInChildren<UIPopupBehaviour>()) popup->Show(false);
}

}  // namespace Kesto::UINavigation::Test
