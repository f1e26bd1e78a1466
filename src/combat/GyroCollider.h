#pragma once
// Marks a collider of a top, so weapon pieces and mines find the top they touched.
#include "platform/Engine.h"

class Gyro;

class GyroCollider : public Component {
  public:
    Gyro* gyro = nullptr;
};
