#pragma once
#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider final : public Collider {
  public:
    // Scaled by the largest axis of the transform's world scale.
    float radius() const { return _radius; }
    void SetRadius(float r) { _radius = r; }

    WorldShape ShapeAt(const Pose& pose) const override;

  private:
    float _radius = 0.5f;
};

}  // namespace platform
