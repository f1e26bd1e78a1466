#pragma once
#include "bots/BotBrain.h"
#include "bots/BotTuning.h"

// Hunts the player, the farthest top or a spawn point in turn, and answers a
// close top or a lost piece by defending or fleeing. Normal and hard bots run
// this brain with their own tuning.
class NormalBotBrain : public BotBrain {
  public:
    NormalBotBrain(BotControls& controls, const BotTuning& tuning);

    StepResult FixedStep() override;
    void OnLoseWeapons(WeaponControl* weaponControl) override;
    // The threat response, rate-limited by the tuning's respond interval.
    void DefendOrRunAway();

    const BotTuning& Tuning() const { return _tuning; }

  private:
    void PickTarget(float now);
    void RunAway(float now);

    BotTuning _tuning;
};
