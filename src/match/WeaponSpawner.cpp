/*
 * Scatters loose weapon pieces over the map and adds waves while the match runs. PrepareGameOnMap
 * stores the map, fills the pools and places the starting pieces. OnGameStarted then lets Update
 * spawn a wave whenever the scheduled time is reached, until OnGameEnded stops it. The tops must
 * be registered with GameManager before the pools are filled, because their number enters the pool
 * sizes.
 */
#include "match/WeaponSpawner.h"

#include <cmath>

#include "combat/CombatTemplates.h"
#include "combat/Gyro.h"
#include "combat/WeaponControl.h"
#include "combat/WeaponSkinPool.h"
#include "combat/WeaponUnitPool.h"
#include "match/ConstGameConfig.h"
#include "match/GameManager.h"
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
    FillPools();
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
    // Counted from now, not from the missed due time, so a long frame brings one wave rather than
    // several at once.
    _nextSpawnTime = Time::time() + spawnInteval;
}

void WeaponSpawner::SpawnOneWeapon() {
    Map* map = _currentMap.Get();
    if (!map) return;
    const Vector3 at = map->GetRandomWeaponSpawnPosition();
    WeaponUnitPool::Make(weaponPrefab, nullptr, &at);
}

void WeaponSpawner::Update() {
    if (!_gameStarted || Time::time() < _nextSpawnTime) return;
    for (int i = 0; i < spawnCount; ++i) SpawnOneWeapon();
    ScheduleNextSpawn();
}

int WeaponSpawner::MostPiecesInAMatch() const {
    // A 100-second match with a 3-second interval has ceil(33.3) = 34 waves; 30 starting pieces
    // and 5 per wave then make 30 + 5 * 34 = 200.
    const int waves = spawnInteval > 0
                          ? static_cast<int>(std::ceil(
                                static_cast<float>(ConstGameConfig::MAX_GAME_TIME_IN_SECONDS) / spawnInteval))
                          : 0;
    return std::max(startWeaponCount, 0) + std::max(spawnCount, 0) * waves;
}

void WeaponSpawner::FillPools() const {
    // Every piece the match can scatter lies loose in the plain model first and
    // wears a ring's model once collected; the tops' starting pieces too.
    // Revived tops' rings are new pieces too, two each.
    const int pieces = MostPiecesInAMatch();
    const int tops = GameManager::instance ? static_cast<int>(GameManager::instance->Gyros().size()) : 0;
    WeaponUnitPool::Get().Fill(pieces + 2 * tops);
    WeaponSkinPool& pool = WeaponSkinPool::Get();
    pool.Fill(nullptr, CombatTemplates::DEFAULT_WEAPON_SKIN, pieces);
    if (!GameManager::instance) return;
    for (Gyro* top : GameManager::instance->Gyros()) {
        if (!top || !top->weaponControl || top->weaponControl->weaponSkinPrefab.IsEmpty()) continue;
        pool.Fill(&top->weaponControl->weaponSkinPrefab, CombatTemplates::DEFAULT_WEAPON_SKIN,
                  pieces + 2 * tops);
        // The first top with a skin prefab supplies the model, and the fill happens once.
        return;
    }
}
