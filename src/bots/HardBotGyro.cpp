/*
 * Hands BotGyro a factory for a NormalBotBrain with hard tuning; the downcast in DefendOrRunAway
 * relies on that type.
 */
#include "bots/HardBotGyro.h"

#include "bots/NormalBotBrain.h"

HardBotGyro::HardBotGyro()
    : BotGyro([](BotControls& controls) -> std::unique_ptr<BotBrain> {
          return std::make_unique<NormalBotBrain>(controls, BotTuning::Hard());
      }) {}

void HardBotGyro::DefendOrRunAway() {
    static_cast<NormalBotBrain&>(Brain()).DefendOrRunAway();
}
