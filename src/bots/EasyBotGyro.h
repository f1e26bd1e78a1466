#pragma once
#include "bots/BotGyro.h"

class EasyBotBrain;

// The bot of low ranks: wanders, flees at random, defends on a timer.
class EasyBotGyro : public BotGyro {
  public:
    static constexpr float DEFENSE_COOL_DOWN_TIME = 10.0f;
    static constexpr float MIN_DEFENSE_TIMER = 10.0f;
    static constexpr float MAX_DEFENSE_TIMER = 30.0f;
    static constexpr float RUN_AWAY_SQR_DISTANCE = 100.0f;

    EasyBotGyro();
};
