#pragma once
#include <string>
#include <vector>

#include "match/GameState.h"
#include "platform/Engine.h"
#include "utilities/ShuffleQueue.h"

class Gyro;
class Map;
class Database;

// Runs one match from the moment the game scene opens until the result screen.
// A new match always reloads the game scene, which builds a fresh manager.
class GameManager : public Component {
  public:
    static inline GameManager* instance = nullptr;

    // Scene-editor settings.
    std::string gyroBasePrefab = "GyroBase";  // template every top is cloned from
    std::string victoryVfx;                   // template of the victory effect (may be empty)
    Database* database = nullptr;             // skin and rank-icon table

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    Gyro* PlayerGyro() const;
    Map* CurrentMap() const;
    GameState CurrentState() const { return _state; }
    // Every top of the match in registration order, the player's first; a top's PlayerId is its index.
    const std::vector<Gyro*>& Gyros() const { return _gyros; }
    int AliveGyroCount() const { return _aliveGyros; }
    bool WaitingPlayerResurrect() const { return _waitingPlayerResurrect; }
    bool PlayerLost() const { return _playerLost; }

    void LoadGame();
    void GetPlayersReady();
    void StartGame();
    void OnCountDownComplete();
    void OnTimeIsUp();
    void CheckGameEnd();
    void ProcessPlayerDeath();
    void OnPlayerWin();
    void OnPlayerLose(float delay, bool finishGame);
    void ShowFinalGameResults(float delay);
    Coroutine PendingShowResults(float delay);
    void EndGame(Gyro* winner);
    void ProcessPlayerData(bool win);
    void OnPlayerGiveUpResurrect();
    void ResurrectPlayer();
    void SetPlayerGyroVisible(bool visible);
    void OnPlayerSkinChanged();

    void RegisterPlayer(Gyro* g);
    void CreateAllPlayers();
    void ClearPlayers();
    ShuffleQueue<int> GetShuffleSpawnPointIndex(const std::vector<Transform*>& points);
    void ReloadPlayer(const Vector3& spawnPosition);
    void SpawnBots(int maxPlayers, const std::vector<Transform*>& points, ShuffleQueue<int>& pointIndex);
    void ReloadGame();

    // Bot difficulty for a drawn rank; `u` is a uniform draw in [0, 1] (unused at rank 10 or lower).
    enum class BotClass { Easy, Normal, Hard };
    static BotClass ChooseBotClass(int rank, float u);

  private:
    Coroutine LoadSequence();
    std::string MapName() const;

    Ref<Gyro> _playerGyro;
    Ref<Map> _currentMap;
    GameState _state = GameState::Invalid;
    float _timeStart = 0;
    std::vector<Gyro*> _gyros;
    int _aliveGyros = 0;
    bool _playerSecondsChanceUsed = false;
    bool _waitingPlayerResurrect = false;
    bool _playerLost = false;
    bool _loading = false;
};
