/*
 * Moves the match screen along by switching scene elements on and off and passing calls to the
 * HUD, ranking board, kill feed and result page. No step is stored or checked, so the order rests
 * with the callers: PlayCountDown turns on the tutorial that StartGame turns off, and
 * ShowGameResult hides the play area, kill feed and winner banner. An element left unset is
 * skipped.
 */
#include "screens/GameUIManager.h"

#include "combat/Gyro.h"
#include "match/GameManager.h"
#include "platform/ui/CanvasGroup.h"
#include "screens/UIGameHud.h"
#include "screens/UIGameResult.h"
#include "screens/UIKillCount.h"
#include "screens/UIKillInfo.h"
#include "screens/UIRealtimeRankingBoard.h"

void GameUIManager::Awake() {
    instance = this;
}

void GameUIManager::OnDestroy() {
    // Another manager may have claimed the pointer since, and its claim must survive this one's
    // end.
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
    if (gameHud) gameHud->LoadPlayers();
    if (rankingBoard) rankingBoard->LoadPlayers();
}

void GameUIManager::StartGame() {
    SetActive(tutorialObject, false);
    SetActive(killInfoObject, true);
}

void GameUIManager::ShowKillInfo(Gyro* killer, Gyro* dead) {
    if (killInfo) killInfo->ShowInfoInQueue(killer, dead);
    Gyro* player = GameManager::instance ? GameManager::instance->PlayerGyro() : nullptr;
    // Only the player's own kills are counted on screen. Without the null test, a death with no
    // killer would match a missing player.
    if (killCount && killer && killer == player) killCount->ShowKillCount(killer->KillCount());
}

void GameUIManager::ShowWinner() {
    if (!winnner) return;
    winnner->SetActive(true);
    DOScale(winnner->transform(), 1.0f, 0.5f).SetEase(Ease::InBack);
    if (auto* group = winnner->GetComponent<platform::CanvasGroup>()) {
        // The tween can outlive the group, so its callbacks hold a handle and check it on each
        // use.
        Ref<platform::CanvasGroup> g(group);
        DOTween::To([g] { return g ? g->alpha : 1.0f; },
                    [g](float a) {
                        if (g) g->alpha = a;
                    },
                    1.0f, 0.5f)
            .SetEase(Ease::Linear)
            .SetTarget(winnner);
    }
}

void GameUIManager::ShowResurectPage() {
    SetActive(resurrectObject, true);
}

void GameUIManager::ShowGameResult(bool win, float /*totalTime*/) {
    SetActive(winnner, false);
    if (win && gameHud) gameHud->SetPlayerWin();
    // The page's own Open is preferred; an object without that component is merely switched on.
    if (UIGameResult* page = resultObject ? resultObject->GetComponent<UIGameResult>() : nullptr)
        page->Open();
    else
        SetActive(resultObject, true);
    SetActive(gamePlayObject, false);
    SetActive(killInfoObject, false);
}

Gyro* GameUIManager::FinializeRankings() {
    return rankingBoard ? rankingBoard->FinalizeRankings() : nullptr;
}
