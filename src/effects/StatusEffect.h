#pragma once
// A timed buff or debuff carried by one top. Plain object, recycled through its
// kind's pool; the top's list holds it while it runs, the pool owns it otherwise.
#include "effects/StatusEffectType.h"

class Gyro;
class StatusEffectResource;

class StatusEffect {
  public:
    virtual ~StatusEffect() = default;

    float lifeTime = 0;
    // Shared asset this effect was taken for; never owned by the effect.
    StatusEffectResource* resource = nullptr;

    bool Active() const { return _active; }
    float RemainTime() const { return _remainTime; }
    // 1 at the start, 0 at the end; 0 for an effect without a duration.
    float RemainProgress() const;

    virtual void StartEffect(Gyro* gyro);
    // Counts down by the frame's game time; the host removes the effect once inactive.
    virtual void Tick(Gyro* gyro);
    // Undoes whatever the effect did to the top.
    virtual void EndEffect(Gyro* gyro) = 0;
    virtual StatusEffectType GetStatusEffectType() const = 0;

    // A second pick-up of the same kind only refreshes the time.
    void ResetTime() { _remainTime = lifeTime; }

  protected:
    bool _active = false;
    float _remainTime = 0;
};
