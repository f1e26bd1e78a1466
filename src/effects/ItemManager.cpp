#include "effects/ItemManager.h"

void ItemManager::Awake() {
    instance = this;
}

void ItemManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ItemManager::OnGameStarted() {
    _started = true;
    ScheduleNextSpawn();
}

void ItemManager::OnGameEnded() {
    _started = false;
}

void ItemManager::ScheduleNextSpawn() {
    _nextSpawnTime = Time::time() + Random::Range(SPAWN_ITEM_MIN_INTEVAL, SPAWN_ITEM_MAX_INTEVAL);
}
