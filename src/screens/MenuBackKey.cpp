#include "screens/MenuBackKey.h"

#include "screens/MenuUIManager.h"
#include "screens/UISkinList.h"
#include "ui/UIBackKey.h"

void MenuBackKey::Update() {
    if (Input::GetKeyDown(platform::KeyCode::Escape) && MenuUIManager::instance)
        GoBack(*MenuUIManager::instance);
}

bool MenuBackKey::GoBack(MenuUIManager& menu) {
    // The new-skin popup and the settings page are on the navigation: this closes them first.
    if (Kesto::UINavigation::UIBackKey::GoBack()) return true;
    if (menu.skinList && menu.skinList->Shown()) {
        menu.Button_HideSkinList();
        return true;
    }
    return false;
}
