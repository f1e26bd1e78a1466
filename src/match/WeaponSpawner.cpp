#include "match/WeaponSpawner.h"

#include "match/Map.h"

void WeaponSpawner::Awake() {
    instance = this;
}

void WeaponSpawner::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void WeaponSpawner::PrepareGameOnMap(Map* map) {
    _currentMap = map;
    _gameStarted = false;
    for (int i = 0; i < startWeaponCount; ++i) SpawnOneWeapon();
}

void WeaponSpawner::OnGameStarted() {
    _gameStarted = true;
    ScheduleNextSpawn();
}

void WeaponSpawner::OnGameEnded() {
    _gameStarted = false;
}

void WeaponSpawner::ScheduleNextSpawn() {
    _nextSpawnTime = Time::time() + spawnInteval;
}

void WeaponSpawner::SpawnOneWeapon() {
    Map* map = _currentMap.Get();
    if (!map) return;
    Instantiate(weaponPrefab, map->GetRandomWeaponSpawnPosition(), Quaternion(1, 0, 0, 0));
}

void WeaponSpawner::Update() {
    if (!_gameStarted || Time::time() < _nextSpawnTime) return;
    for (int i = 0; i < spawnCount; ++i) SpawnOneWeapon();
    ScheduleNextSpawn();
}
