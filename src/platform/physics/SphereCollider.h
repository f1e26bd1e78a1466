#pragma once
#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider final : public Collider {
  public:
    SphereCollider() : Collider(WorldShape::Kind::Sphere, Vector3(0.5f, 0, 0)) {}
    // Scaled by the largest axis of the transform's world scale.
    float radius() const { return _dimensions.x; }
    void SetRadius(float r) { _dimensions.x = r; }
};

}  // namespace platform
