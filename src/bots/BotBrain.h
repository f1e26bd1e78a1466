#pragma once
#include <vector>

#include "platform/Engine.h"

class BotControls;
class BotRoster;
class Gyro;
class WeaponControl;

// The decisions of a computer-steered top, apart from the component that runs
// them: a bot component feeds them to its own top, the autoplay pilot to the
// player's stick. All times are game-clock seconds compared with "now".
class BotBrain {
  public:
    enum class StepResult {
        Waiting,  // steering not allowed yet (or the brain has no top)
        TopDead,  // the top is dead; a bot stops for good
        Decided,
    };

    // Stops one and a half ring radii short of what it approaches, so the ring
    // rather than the body meets the target.
    static constexpr float APPROACH_RADIUS_SCALE = 1.5f;

    explicit BotBrain(BotControls& controls);
    virtual ~BotBrain();
    BotBrain(const BotBrain&) = delete;
    BotBrain& operator=(const BotBrain&) = delete;

    // The top this brain steers and the ring whose radius sets its distances.
    void Bind(Gyro* gyro);
    void SetRoster(const BotRoster& roster) { _roster = &roster; }
    const BotRoster& Roster() const { return *_roster; }
    void SetSpawnPoints(std::vector<Transform*> points);

    // Once, when the driving component first becomes active.
    virtual void Begin() {}
    // One physics step of decisions.
    virtual StepResult FixedStep() = 0;
    // A piece has left the top's ring.
    virtual void OnLoseWeapons(WeaponControl* weaponControl);

    // Queries over the other living tops (not this one, not dead).
    bool AreGyrosAround(float range) const;
    Gyro* FindNearestGyro() const;
    Gyro* FindFurthestGyro() const;
    Gyro* FindGyroToRevenge() const;
    Transform* FindRandomSpawnPoint() const;
    Transform* FindFurthestSpawnPoint() const;

    // One step of travel; false when already within reach of the target.
    bool UpdateSafeMoveToTarget(Transform* target);
    bool RunAwayFromTarget(Transform* target);

    // What the brain is doing, for tools, overlays and tests.
    Gyro* GetGyro() const { return _gyro; }
    Gyro* TargetGyro() const;
    Transform* Target() const;
    bool IsRunningAway() const { return _runningAway; }
    const std::vector<Transform*>& SpawnPoints() const { return _spawnPoints; }
    float ChangeTargetTimer() const { return _changeTargetTimer; }
    float CheckDefenseTimer() const { return _checkDefenseTimer; }
    float EndDefenseTimer() const { return _endDefenseTimer; }
    float DefenseCoolDownTimer() const { return _defenseCoolDownTimer; }
    float RespondCheckTimer() const { return _respondCheckTimer; }
    float CheckNearestTimer() const { return _checkNearestTimer; }
    float RunAwayTimer() const { return _runAwayTimer; }

  protected:
    // Steering allowed and the top alive; Waiting or TopDead otherwise.
    StepResult CheckCanAct() const;
    const std::vector<Gyro*>& Others() const;
    Vector3 Position() const;
    float RingRadius() const;
    void SetTarget(Transform* node);
    void ClearTarget();
    // Forgets a target whose top has died.
    void DropDeadTarget();
    // A defending top stands still until its window closes; then the stance ends, and the next
    // check (a random wait from the given range) and the cool-down count from `now`. False when
    // the top is not defending.
    bool HoldDefence(float now, float nextCheckMin, float nextCheckMax, float coolDown);

    BotControls& _controls;
    const BotRoster* _roster;
    Gyro* _gyro = nullptr;
    WeaponControl* _weaponControl = nullptr;

    float _changeTargetTimer = 0;
    Ref<Gyro> _targetGyro;
    Ref<GameObject> _target;
    std::vector<Transform*> _spawnPoints;
    Ref<Gyro> _nearestGyro;
    float _checkNearestTimer = 0;
    float _respondCheckTimer = 0;
    float _checkDefenseTimer = 0;
    float _endDefenseTimer = 0;
    float _defenseCoolDownTimer = 0;
    bool _runningAway = false;
    float _runAwayTimer = 0;
};
