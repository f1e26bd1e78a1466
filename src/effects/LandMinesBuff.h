#pragma once
#include "effects/StatusEffect.h"

// Drops a mine behind the top at a fixed interval while it runs.
class LandMinesBuff : public StatusEffect {
  public:
    static constexpr float DEFAULT_LIFE_TIME = 10.0f;
    static constexpr float TIME_PER_MINE = 3.2f;

    void StartEffect(Gyro* gyro) override;
    void Tick(Gyro* gyro) override;
    // Mines already laid stay on the map.
    void EndEffect(Gyro*) override {}
    StatusEffectType GetStatusEffectType() const override { return StatusEffectType::LandMines; }

    void ScheduleNextMine();
    float NextMineTime() const { return _nextMineTime; }

  protected:
    float _nextMineTime = 0;
};
