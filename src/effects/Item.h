#pragma once
// One pick-up on the map: rises out of the floor and hands its status effect to
// the first top that touches it with its body or a ring piece.
#include <string>

#include "platform/Engine.h"

class Gyro;
class StatusEffectResource;

class Item : public Component {
  public:
    static constexpr float SPAWN_START_HEIGHT = -1.0f;
    static constexpr float SPAWN_END_HEIGHT = 1.2f;
    static constexpr float SPAWN_DURATION = 0.5f;
    static constexpr float ACTIVE_VFX_LIFE_TIME = 2.0f;

    std::string activeVfxPrefab;  // template name; empty means no collect visual

    StatusEffectResource* Resource() const { return _resource; }
    bool IsCollected() const { return _collected; }

    void Spawn(StatusEffectResource* resource);
    void ApplyGyro(Gyro* gyro);

    void OnTriggerEnter(Collider& other) override;
    void OnDestroy() override;

  private:
    StatusEffectResource* _resource = nullptr;
    TweenHandle _tween;
    // Body and ring piece can both touch in one physics step; the item is given once.
    bool _collected = false;
};
