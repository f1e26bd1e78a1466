#include "screens/MenuUIManager.h"

void MenuUIManager::Awake() {
    instance = this;
}

void MenuUIManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MenuUIManager::Button_StartGame() {
    if (menuObject) menuObject->SetActive(false);
}

void MenuUIManager::HideLoading() {
    if (loadingObject) loadingObject->SetActive(false);
}

void MenuUIManager::CheckPlayerDataUpdate() {
    // Login streak, newly unlocked skins and the last match's experience are applied here by the
    // menu screens; until they exist the pending experience stays where the result screen left it.
}

void MenuUIManager::ShowNewPlayerRank() {}
