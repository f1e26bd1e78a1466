#pragma once
#include "platform/Engine.h"

// Spins a node about its local y axis every frame, keeping the angle in (-180, 180].
class RotateY : public Component {
  public:
    Transform* target = nullptr;
    float speed = 60.0f;  // degrees per second

    void Start() override;
    void Update() override;

  private:
    Vector3 _angles{0, 0, 0};
};
