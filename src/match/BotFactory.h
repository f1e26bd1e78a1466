#pragma once
#include <vector>

#include "match/GameManager.h"
#include "platform/Engine.h"

// Attaches the bot brain of a difficulty to a freshly cloned top.
class BotFactory {
  public:
    static void Attach(GameObject& top, GameManager::BotClass botClass,
                       const std::vector<Transform*>& spawnPoints);
};
