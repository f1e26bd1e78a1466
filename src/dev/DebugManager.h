#pragma once
// Developer keys that drive a match (only with --dev): G start, P pause or resume the bots, O win at
// once, R rank up, K kill an enemy.
#include "platform/Engine.h"

class DebugManager : public Component {
  public:
    void Start() override;
    void Update() override;

    static void StartGame();
    static void PauseBots();
    static void Win();
    static void NewPlayerRank();
    static void KillEnemy();
};
