#pragma once
// A land mine: appears, arms, locks on to the first other top in range, chases it
// and blows every other top nearby away. The owner never sets it off.
#include <string>

#include "platform/Engine.h"
#include "platform/core/KeptMemory.h"

class Gyro;

// Made and freed all match long; its memory is kept between them.
class Mine : public Component, public platform::KeptMemory {
  public:
    static constexpr float CHASE_SPEED = 3.5f;
    static constexpr float PUSH_MAX_SCALE = 700.0f;
    static constexpr float GROUND_HEIGHT = 0.3f;
    static constexpr float APPEAR_DURATION = 0.25f;
    static constexpr float LOCK_ON_DELAY = 0.1f;
    static constexpr float EXPLODE_VFX_LIFE_TIME = 3.0f;

    // Template settings.
    std::string explodeVfxPrefab;  // template name; empty means no explosion visual
    Transform* worldCanvas = nullptr;
    GameObject* rangeSprite = nullptr;
    GameObject* safeRange = nullptr;
    GameObject* dangerRange = nullptr;
    Color safeColor{0.25f, 0.8f, 0.35f, 1};
    Color dangerColor{0.9f, 0.2f, 0.2f, 1};
    SphereCollider* explodeTrigger = nullptr;
    float detectionRadius = 2.0f;  // trigger radius while armed
    float lifeTime = 10.0f;
    float collisionRadius = 0.4f;
    float explodeRadius = 1.5f;

    // Set by whoever lays the mine, right after creating it.
    Ref<Gyro> owner;

    float RemainTime() const { return _remainTime; }
    Gyro* TargetGyro() const;
    bool IsChasing() const { return _target != nullptr; }
    bool HasExploded() const { return _exploded; }
    // The life bar above the mine.
    float BarValue() const { return _barValue; }
    float BarMaxValue() const { return _barMaxValue; }
    const Color& FillColor() const { return _fillColor; }

    void Explode();
    // Memory for `count` mines appearing and chasing at once, taken when a
    // match loads instead of in the fight.
    static void KeepRoom(int count);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnDestroy() override;

  private:
    void OnAppeared();
    void LockOn(Gyro* gyro);
    // Static so that KeepRoom can make its frames without a mine.
    static Coroutine ChaseSequence(Mine* self);

    float _remainTime = 0;
    Transform* _target = nullptr;  // valid while _targetGyro is
    Ref<Gyro> _targetGyro;
    // Two tops can touch in one physics step; the mine goes off once.
    bool _exploded = false;
    float _barValue = 0;
    float _barMaxValue = 0;
    Color _fillColor;
};
