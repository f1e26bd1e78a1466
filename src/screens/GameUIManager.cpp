#include "screens/GameUIManager.h"

#include "screens/UIRealtimeRankingBoard.h"

void GameUIManager::Awake() {
    instance = this;
}

void GameUIManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

namespace {
void SetActive(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

void GameUIManager::ShowPlayersJoining() {
    SetActive(playerJoiningObject, true);
}

void GameUIManager::PlayCountDown() {
    SetActive(gamePlayObject, true);
    SetActive(joystick, true);
    SetActive(countDownObject, true);
    SetActive(tutorialObject, true);
    if (rankingBoard) rankingBoard->LoadPlayers();
}

void GameUIManager::StartGame() {
    SetActive(tutorialObject, false);
    SetActive(killInfoObject, true);
}

void GameUIManager::ShowKillInfo(Gyro* /*killer*/, Gyro* /*dead*/) {
    // The kill feed and the multi-kill banner come with the fight HUD.
}

void GameUIManager::ShowWinner() {
    if (!winnner) return;
    winnner->SetActive(true);
    DOScale(winnner->transform(), 1.0f, 0.5f).SetEase(Ease::InBack);
}

void GameUIManager::ShowResurectPage() {
    SetActive(resurrectObject, true);
}

void GameUIManager::ShowGameResult(bool /*win*/, float /*totalTime*/) {
    SetActive(winnner, false);
    SetActive(resultObject, true);
    SetActive(gamePlayObject, false);
    SetActive(killInfoObject, false);
}

Gyro* GameUIManager::FinializeRankings() {
    return rankingBoard ? rankingBoard->FinalizeRankings() : nullptr;
}
