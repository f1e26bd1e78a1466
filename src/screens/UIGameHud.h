#pragma once
#include <string>
#include <vector>

#include "platform/Engine.h"

class UIPlayerHud;

// The markers of a match: one per top, the player's own from its own template.
class UIGameHud : public Component {
  public:
    // Template names.
    std::string playerHudPrefab;
    std::string botHudPrefab;

    void LoadPlayers();
    void SetPlayerWin();

    const std::vector<UIPlayerHud*>& Huds() const { return _hudList; }
    UIPlayerHud* PlayerHud() const { return _playerHud; }

  private:
    std::vector<UIPlayerHud*> _hudList;
    UIPlayerHud* _playerHud = nullptr;
};
