#pragma once
#include <string>

#include "platform/Engine.h"

class Map;

// Fills the arena with loose weapon pieces at the start and adds waves while the fight runs.
class WeaponSpawner : public Component {
  public:
    static inline WeaponSpawner* instance = nullptr;

    // Scene-editor settings.
    std::string weaponPrefab = "WeaponUnit";
    int startWeaponCount = 30;
    float spawnInteval = 3.0f;
    int spawnCount = 5;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void PrepareGameOnMap(Map* map);
    void OnGameStarted();
    // Stops the waves so pieces do not pile up behind the result screen.
    void OnGameEnded();
    void ScheduleNextSpawn();
    void SpawnOneWeapon();

    bool IsSpawning() const { return _gameStarted; }
    float NextSpawnTime() const { return _nextSpawnTime; }

    // Pieces scattered by a whole match: the start and a wave for every interval.
    int MostPiecesInAMatch() const;

  private:
    void FillPools() const;

    Ref<Map> _currentMap;
    bool _gameStarted = false;
    float _nextSpawnTime = 0;
};
