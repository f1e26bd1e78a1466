#pragma once
// The attack flourish of a character model, driven by the model's own animation events.
#include "platform/Engine.h"

class MonsterAttack : public Component {
  public:
    GameObject* attackEffects = nullptr;
    bool startOnEvent = false;
    bool waiting = false;

    void WaitForStartEvent();
    void StartAttacking();
    void StartAttackEvent();
    void StopAttacking();

    void Start() override;
};
