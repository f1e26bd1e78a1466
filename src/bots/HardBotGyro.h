#pragma once
#include "bots/BotGyro.h"

// The bot of high ranks: hunts like a normal bot, answers threats three times
// as fast and defends far more readily.
class HardBotGyro : public BotGyro {
  public:
    static constexpr float DEFENSE_COOL_DOWN_TIME = 5.0f;

    HardBotGyro();

    void DefendOrRunAway();
};
