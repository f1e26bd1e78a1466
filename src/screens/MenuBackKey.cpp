#include "screens/MenuBackKey.h"

#include "screens/MenuUIManager.h"
#include "screens/UISettings.h"
#include "screens/UISkinList.h"
#include "ui/UIBackKey.h"

void MenuBackKey::Update() {
    if (Input::GetKeyDown(platform::KeyCode::Escape) && MenuUIManager::instance)
        GoBack(*MenuUIManager::instance);
}

bool MenuBackKey::GoBack(MenuUIManager& menu) {
    // The new-skin popup is on the popup navigation, so this closes it before anything below.
    if (Kesto::UINavigation::UIBackKey::GoBack()) return true;
    if (menu.settings && menu.settings->gameObject().activeSelf()) {
        menu.Button_HideSettings();
        return true;
    }
    if (menu.skinList && menu.skinList->Shown()) {
        menu.Button_HideSkinList();
        return true;
    }
    return false;
}
