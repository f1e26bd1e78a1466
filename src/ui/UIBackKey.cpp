/*
 * Turns a press of Escape into one step back, for the active popup if there is one, else for the
 * top page.
 */
#include "ui/UIBackKey.h"

#include "platform/input/Input.h"
#include "ui/PopupNavigation.h"
#include "ui/UIPageBehaviour.h"
#include "ui/UIPopupBehaviour.h"

namespace Kesto::UINavigation {

void UIBackKey::Update() {
    if (platform::Input::GetKeyDown(platform::KeyCode::Escape)) GoBack();
}

bool UIBackKey::GoBack() {
    if (UIPopupBehaviour::HasOpeningPopup()) {
        UIPopupBehaviour* popup = UIPopupBehaviour::GetCurrentOpeningPopup();
        // A popup that refuses ends the press here, so the page beneath does not go back instead.
        if (!popup->CanHide()) return false;
        popup->Close(true);
        return true;
    }
    if (!UIPageBehaviour::CanTopPageGoBack()) return false;
    UIPageBehaviour* top = UIPageBehaviour::GetPageOnTop();
    if (!top->CanHide()) return false;
    UIPageBehaviour::TopPageGoBack(true);
    return true;
}

}  // namespace Kesto::UINavigation
