#pragma once
#include "bots/BotBrain.h"

// Wanders between spawn points, now and then flees from a top that comes
// close, and stands still to defend on a long timer. Never chases anyone.
class EasyBotBrain : public BotBrain {
  public:
    using BotBrain::BotBrain;

    void Begin() override;
    StepResult FixedStep() override;

  private:
    void CheckNearest(float now);
};
