#pragma once
#include <string>

#include "platform/Engine.h"

// One primitive of a model: a procedural shape with its colour and pose relative to the model's root.
class ModelPart {
  public:
    std::string shape;  // box, cylinder, cone, sphere, torus, capsule or prism
    Color color;
    Vector3 position{0, 0, 0};
    Vector3 rotation{0, 0, 0};  // Euler degrees
    Vector3 scale{1, 1, 1};
};
