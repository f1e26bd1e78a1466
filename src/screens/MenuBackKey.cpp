#include "screens/MenuBackKey.h"

#include "screens/MenuUIManager.h"
#include "screens/UINewSkinUnlocked.h"
#include "screens/UISettings.h"
#include "screens/UISkinList.h"
#include "ui/UIBackKey.h"

void MenuBackKey::Update() {
    if (Input::GetKeyDown(platform::KeyCode::Escape) && MenuUIManager::instance)
        GoBack(*MenuUIManager::instance);
}

bool MenuBackKey::GoBack(MenuUIManager& menu) {
    if (Kesto::UINavigation::UIBackKey::GoBack()) return true;
    // The new-skin popup sits above everything else of the menu.
    if (menu.newSkinUnlocked && menu.newSkinUnlocked->gameObject().activeSelf()) {
        menu.newSkinUnlocked->Button_Close();
        return true;
    }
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
