#pragma once
#include "platform/Engine.h"

namespace platform {
class Collider;
}

// A trigger volume that keeps pushing every top inside it.
class ForceField : public Component {
  public:
    Vector3 forceDirection{0, 0, 0};
    float forceStrength = 1.0f;

    void OnTriggerStay(platform::Collider& other) override;
};
