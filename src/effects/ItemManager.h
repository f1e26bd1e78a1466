#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "effects/StatusEffectSpawnWeight.h"
#include "platform/Engine.h"
#include "utilities/ShuffleQueue.h"

class Gyro;
class Map;
class StatusEffectResource;

// Pick-up item waves during the fight; also counts what items and mines did in this match.
class ItemManager : public Component {
  public:
    static inline ItemManager* instance = nullptr;

    static constexpr float SPAWN_ITEM_MIN_INTEVAL = 10.0f;
    static constexpr float SPAWN_ITEM_MAX_INTEVAL = 20.0f;
    static constexpr int ITEMS_PER_WAVE = 2;

    std::string itemPrefab = "Item";
    float spawnRange = 0.5f;
    // Read from "effects/items.json" when the queue is first built if nothing was set.
    std::vector<StatusEffectSpawnWeight> spawnWeights;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void OnGameStarted();
    void OnGameEnded();
    void InitTypeQueue();
    void ScheduleNextSpawn();
    // One wave on the match's current map.
    void SpawnItems();
    void SpawnItems(const Map& map);
    // The next kind from the shuffle bag; nullptr when the bag is empty.
    StatusEffectResource* NextItemResource();
    Transform* GetRandomSpawnPoint(const Map& map) const;

    // Replaces spawnWeights with the asset's list; false (weights kept) when it is missing or malformed.
    bool LoadSpawnWeights(std::string_view assetName);

    bool IsStarted() const { return _started; }
    float NextSpawnTime() const { return _nextSpawnTime; }
    const ShuffleQueue<StatusEffectResource*>* TypeQueue() const { return _typeQueue.get(); }

    // Match counters for the autoplay report ("items_picked", "mines_laid", "mine_kills").
    int ItemsPicked() const { return _itemsPicked; }
    int MinesLaid() const { return _minesLaid; }
    int MineKills() const { return _mineKills; }
    void CountItemPicked() { ++_itemsPicked; }
    void CountMineLaid() { ++_minesLaid; }
    // A mine blast credited `owner` with `victim`'s next death, unless something else takes the credit.
    void RecordMineHit(Gyro* victim, Gyro* owner);

  private:
    struct MineHit {
        Ref<Gyro> victim;
        Ref<Gyro> owner;
    };
    void OnMineVictimDie(Gyro* victim);

    bool _started = false;
    float _nextSpawnTime = 0;
    std::unique_ptr<ShuffleQueue<StatusEffectResource*>> _typeQueue;
    int _itemsPicked = 0;
    int _minesLaid = 0;
    int _mineKills = 0;
    std::vector<MineHit> _mineHits;
};
