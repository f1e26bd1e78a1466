/*
 * Adds the brain component that matches a BotClass to a top and gives it the arena's spawn points.
 */
#include "match/BotFactory.h"

#include "bots/EasyBotGyro.h"
#include "bots/HardBotGyro.h"
#include "bots/NormalBotGyro.h"

void BotFactory::Attach(GameObject& top, GameManager::BotClass botClass,
                        const std::vector<Transform*>& spawnPoints) {
    BotGyro* bot = nullptr;
    // A new BotClass needs its own case: `bot` starts as null and is used right after the switch.
    switch (botClass) {
        case GameManager::BotClass::Easy:
            bot = top.AddComponent<EasyBotGyro>();
            break;
        case GameManager::BotClass::Normal:
            bot = top.AddComponent<NormalBotGyro>();
            break;
        case GameManager::BotClass::Hard:
            bot = top.AddComponent<HardBotGyro>();
            break;
    }
    bot->SetSpawnPoints(spawnPoints);
}
