#pragma once
#include <memory>
#include <vector>

#include "platform/Engine.h"

class SpawnPointList;
template <class T>
class ShuffleQueue;

// The arena: how low a top may fall, where tops appear and where loose weapon pieces are scattered.
class Map : public Component {
  public:
    Map();
    ~Map() override;

    // Scene-editor settings.
    Transform* deathPlane = nullptr;
    std::vector<SpawnPointList*> spawnPointLists;
    std::vector<Transform*> weaponSpawnRegions;  // disc centre = position, diameter = world scale x

    void Awake() override;

    SpawnPointList* GetRandomList() const;
    float GetDeathY() const;
    Vector3 GetRandomWeaponSpawnPosition();

  private:
    std::unique_ptr<ShuffleQueue<int>> _weaponShuffleIndex;
};
