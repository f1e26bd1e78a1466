/*
 * Hands BotGyro a factory for a NormalBotBrain with normal tuning, which makes the static downcast
 * in DefendOrRunAway valid.
 */
#include "bots/NormalBotGyro.h"

#include "bots/NormalBotBrain.h"

NormalBotGyro::NormalBotGyro()
    : BotGyro([](BotControls& controls) -> std::unique_ptr<BotBrain> {
          return std::make_unique<NormalBotBrain>(controls, BotTuning::Normal());
      }) {}

void NormalBotGyro::DefendOrRunAway() {
    static_cast<NormalBotBrain&>(Brain()).DefendOrRunAway();
}
