#pragma once
#include <vector>

#include "platform/Engine.h"
#include "utilities/ShuffleQueue.h"

class SpawnPointList;

// The arena: how low a top may fall, where tops appear and where loose weapon pieces are scattered.
class Map : public Component {
  public:
    // Scene-editor settings.
    Transform* deathPlane = nullptr;
    std::vector<SpawnPointList*> spawnPointLists;
    std::vector<Transform*> weaponSpawnRegions;  // disc centre = position, diameter = world scale x

    void Awake() override;

    SpawnPointList* GetRandomList() const;
    float GetDeathY() const;
    Vector3 GetRandomWeaponSpawnPosition();

  private:
    ShuffleQueue<int> _weaponShuffleIndex;
};
