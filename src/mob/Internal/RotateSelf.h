#pragma once
// Keeps artwork turning in real time, so a spinner still moves while the game's time is stopped.
#include "platform/Engine.h"

namespace Kesto::Mob::Internal {

class RotateSelf : public Component {
  public:
    float rotateSpeed = 30;    // degrees per second of real time
    int rotateAngleIndex = 2;  // 0, 1, 2: x, y, z

    void Start() override;
    void Update() override;

  private:
    Vector3 _angles{0, 0, 0};
};

}  // namespace Kesto::Mob::Internal
