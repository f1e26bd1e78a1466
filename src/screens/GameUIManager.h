#pragma once
#include "platform/Engine.h"

class Gyro;
class UITimer;
class UIRealtimeRankingBoard;
class UIGameHud;
class UIKillInfo;
class UIKillCount;
namespace platform {
class CanvasGroup;
}

// The game scene's screen switchboard: the match manager and the tops call it to move the screen
// through joining, countdown, fight, revive offer, winner banner and result.
class GameUIManager : public Component {
  public:
    static inline GameUIManager* instance = nullptr;

    // Scene-editor settings.
    GameObject* playerJoiningObject = nullptr;
    GameObject* countDownObject = nullptr;
    GameObject* tutorialObject = nullptr;
    GameObject* gamePlayObject = nullptr;
    GameObject* joystick = nullptr;
    GameObject* resurrectObject = nullptr;
    UITimer* timer = nullptr;
    UIGameHud* gameHud = nullptr;
    UIRealtimeRankingBoard* rankingBoard = nullptr;
    UIKillInfo* killInfo = nullptr;
    UIKillCount* killCount = nullptr;
    GameObject* killInfoObject = nullptr;  // the kill feed's element
    GameObject* resultObject = nullptr;
    GameObject* winnner = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void ShowPlayersJoining();
    void PlayCountDown();
    void StartGame();
    void ShowKillInfo(Gyro* killer, Gyro* dead);
    void ShowWinner();
    void ShowResurectPage();
    void ShowGameResult(bool win, float totalTime);
    Gyro* FinializeRankings();
};
