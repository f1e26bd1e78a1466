#pragma once
#include "platform/Engine.h"

// The start menu's switchboard: loading cover, title buttons, and what changed since the last match.
class MenuUIManager : public Component {
  public:
    static inline MenuUIManager* instance = nullptr;

    GameObject* loadingObject = nullptr;
    GameObject* menuObject = nullptr;  // the menu's own element, hidden by the start control

    void Awake() override;
    void OnDestroy() override;

    void Button_StartGame();
    void HideLoading();
    void CheckPlayerDataUpdate();
    void ShowNewPlayerRank();
};
