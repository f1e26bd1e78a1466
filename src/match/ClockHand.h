#pragma once
#include "platform/Engine.h"

// Turns a node about its local y axis once per physics step, like the hand of a clock.
class ClockHand : public Component {
  public:
    float speed = 12.0f;  // degrees per second
    Transform* target = nullptr;

    void FixedUpdate() override;
};
