/*
 * Fills the two difficulty presets by position, so the values must follow the field order of
 * BotTuning; two swapped floats would still compile. Normal rechecks defence after 1.5 to 3
 * seconds, hard after 3 to 9.
 */
#include "bots/BotTuning.h"

#include "bots/BotGyro.h"
#include "bots/HardBotGyro.h"
#include "bots/NormalBotGyro.h"

BotTuning BotTuning::Normal() {
    return BotTuning{NormalBotGyro::DEFENSE_COOL_DOWN_TIME,
                     BotGyro::TINY_TIME_INTEVAL,
                     BotGyro::SMALL_TIME_INTEVAL,
                     1.2f,
                     0.1f,
                     true};
}

BotTuning BotTuning::Hard() {
    return BotTuning{HardBotGyro::DEFENSE_COOL_DOWN_TIME,
                     BotGyro::SMALL_TIME_INTEVAL,
                     BotGyro::LARGE_TIME_INTEVAL,
                     0.4f,
                     0.3f,
                     false};
}
