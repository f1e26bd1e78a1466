/*
 * Declares a status effect that runs for a fixed ten seconds and has nothing to undo when it ends.
 */
#pragma once
#include "effects/StatusEffect.h"

// Shown on the HUD only.
class WeaponCircleBuff : public StatusEffect {
  public:
    static constexpr float DEFAULT_LIFE_TIME = 10.0f;

    void StartEffect(Gyro* gyro) override;
    void EndEffect(Gyro*) override {}
    StatusEffectType GetStatusEffectType() const override { return StatusEffectType::WeaponCircle; }
};
