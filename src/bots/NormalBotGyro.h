#pragma once
#include "bots/BotGyro.h"

// The bot of middle ranks: hunts, and answers threats by fleeing more often
// than by defending.
class NormalBotGyro : public BotGyro {
  public:
    static constexpr float DEFENSE_COOL_DOWN_TIME = 10.0f;

    NormalBotGyro();

    void DefendOrRunAway();
};
