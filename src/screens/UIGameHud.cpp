/*
 * Builds one marker under this transform for each top the game manager lists, and remembers which
 * one is the player's. LoadPlayers needs the manager and its tops to exist already; without a
 * manager it leaves everything as it was.
 */
#include "screens/UIGameHud.h"

#include "combat/Gyro.h"
#include "match/ConstGameConfig.h"
#include "match/GameManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "screens/UIBuffHud.h"
#include "screens/UIPlayerHud.h"

void UIGameHud::LoadPlayers() {
    if (!GameManager::instance) return;
    platform::Camera* camera = platform::Camera::main();
    auto* parent = GetComponent<platform::RectTransform>();
    _hudList.clear();
    Gyro* player = GameManager::instance->PlayerGyro();
    for (Gyro* gyro : GameManager::instance->Gyros()) {
        bool isPlayer = gyro == player;
        const std::string& prefab = isPlayer ? playerHudPrefab : botHudPrefab;
        // Without a usable template a bare object is made and given the components below, so each
        // top still gets a marker.
        GameObject* marker = !prefab.empty() && World::HasTemplate(prefab)
                                 ? Instantiate(prefab, &transform())
                                 : GameObject::Create("Marker", &transform());
        if (!marker->GetComponent<platform::RectTransform>()) marker->AddComponent<platform::RectTransform>();
        auto* hud = marker->GetComponent<UIPlayerHud>();
        if (!hud) hud = marker->AddComponent<UIPlayerHud>();
        hud->Init(gyro, camera, parent, isPlayer);
        _hudList.push_back(hud);
        if (!isPlayer) continue;
        _playerHud = hud;
        // The touch guide is shown only while the player's rank number is at or below the
        // configured limit.
        if (hud->touchGuide)
            hud->touchGuide->SetActive(gyro->Rank() <= ConstGameConfig::DISPLAY_TOUCH_DIALOG_MAX_RANK);
        // The buff display looks the player up in its own Init, so it is called here, where the
        // player is known to exist.
        if (auto* buffs = marker->GetComponentInChildren<UIBuffHud>()) buffs->Init();
    }
    // Drawn last, over every bot's name: the player's own marker is never hidden behind another.
    if (_playerHud) _playerHud->transform().SetAsLastSibling();
}

void UIGameHud::SetPlayerWin() {
    if (_playerHud) _playerHud->SetPlayerNameHeight(0, false);
}
