#pragma once
#include "platform/Engine.h"

// Pick-up item waves during the fight.
class ItemManager : public Component {
  public:
    static inline ItemManager* instance = nullptr;

    static constexpr float SPAWN_ITEM_MIN_INTEVAL = 10.0f;
    static constexpr float SPAWN_ITEM_MAX_INTEVAL = 20.0f;

    float spawnRange = 0.5f;

    void Awake() override;
    void OnDestroy() override;

    void OnGameStarted();
    void OnGameEnded();
    void ScheduleNextSpawn();

    bool IsStarted() const { return _started; }
    float NextSpawnTime() const { return _nextSpawnTime; }

  private:
    bool _started = false;
    float _nextSpawnTime = 0;
};
