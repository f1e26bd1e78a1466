/*
 * A ten-second effect that switches a state on the top, with the countdown left to the base class.
 */
#pragma once
#include "effects/StatusEffect.h"

class SpeedUpBuff : public StatusEffect {
  public:
    static constexpr float DEFAULT_LIFE_TIME = 10.0f;

    void StartEffect(Gyro* gyro) override;
    void EndEffect(Gyro* gyro) override;
    StatusEffectType GetStatusEffectType() const override { return StatusEffectType::SpeedUp; }
};
