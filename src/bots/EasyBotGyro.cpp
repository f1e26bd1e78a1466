#include "bots/EasyBotGyro.h"

#include "bots/EasyBotBrain.h"

// The lambda captures nothing, so it converts to the plain BrainFactory pointer.
EasyBotGyro::EasyBotGyro()
    : BotGyro([](BotControls& controls) -> std::unique_ptr<BotBrain> {
          return std::make_unique<EasyBotBrain>(controls);
      }) {}
