#pragma once
#include <memory>
#include <vector>

#include "bots/BotControls.h"
#include "platform/Engine.h"

class BotBrain;
class BotRoster;
class Gyro;
class WeaponControl;

// A computer-steered top: runs its brain every physics step and turns the
// brain's choices into the top's heading, travel and ring stance. The three
// difficulties are the subclasses, each with its own brain.
class BotGyro : public Component, public BotControls {
  public:
    static constexpr float RUN_AWAY_TIME = 0.5f;
    static constexpr float TINY_TIME_INTEVAL = 1.5f;
    static constexpr float SMALL_TIME_INTEVAL = 3.0f;
    static constexpr float MID_TIME_INTEVAL = 6.0f;
    static constexpr float LARGE_TIME_INTEVAL = 9.0f;
    // Kept for the record; approach distances use BotBrain::APPROACH_RADIUS_SCALE.
    static constexpr float SAFE_MARGIN = 1.0f;

    ~BotGyro() override;

    // The spawn points of the match, between which the bot wanders.
    void SetSpawnPoints(std::vector<Transform*> points);
    // Which tops the bot looks at; the running match's unless staged otherwise.
    void SetRoster(const BotRoster& roster);

    bool AreGyrosAround(float range) const;
    Gyro* FindNearestGyro() const;
    Gyro* FindFurthestGyro() const;
    Gyro* FindGyroToRevenge() const;
    Transform* FindRandomSpawnPoint() const;
    Transform* FindFurthestSpawnPoint() const;
    bool UpdateSafeMoveToTarget(Transform* target);
    bool RunAwayFromTarget(Transform* target);
    virtual void OnLoseWeapons(WeaponControl* weaponControl);

    BotBrain& Brain() const { return *_brain; }

    // BotControls: the bot's own top, steered directly.
    bool IsDefending() const override;
    void SetDefending(bool defending) override;
    void MoveInDirection(const Vector3& direction) override;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

  protected:
    // The brain is made once the component exists, since it steers through it.
    using BrainFactory = std::unique_ptr<BotBrain> (*)(BotControls& controls);
    explicit BotGyro(BrainFactory makeBrain);

    Gyro* _gyro = nullptr;
    WeaponControl* _weaponControl = nullptr;
    Transform* _gyroTransform = nullptr;  // the top's root, turned to face the travel direction

  private:
    std::unique_ptr<BotBrain> _brain;
    Ref<WeaponControl> _subscribedRing;
};
