#pragma once
#include "effects/StatusEffect.h"

// Shown on the HUD only; the top is not slowed.
class StunnedDebuff : public StatusEffect {
  public:
    static constexpr float MAX_STUNNED_TIME = 3.0f;
    // Used when the effect is started without a duration (an item gives none).
    static constexpr float DEFAULT_LIFE_TIME = 2.0f;

    void StartEffect(Gyro* gyro) override;
    void EndEffect(Gyro*) override {}
    StatusEffectType GetStatusEffectType() const override { return StatusEffectType::Stunned; }
};
