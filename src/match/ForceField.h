#pragma once
#include <vector>

#include "platform/Engine.h"

namespace platform {
class Collider;
class Rigidbody;
}  // namespace platform

// A trigger volume that keeps pushing every top inside it.
class ForceField : public Component {
  public:
    Vector3 forceDirection{0, 0, 0};
    float forceStrength = 1.0f;

    ForceField();
    void OnTriggerStay(platform::Collider& other) override;

  private:
    // A top reports one stay per collider; its body is pushed once per physics step all the same.
    std::vector<platform::Rigidbody*> _pushedThisStep;
    float _stepTime = -1;
};
