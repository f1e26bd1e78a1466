#pragma once
#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider final : public Collider {
  public:
    // Full edge lengths in the collider's local space.
    const Vector3& size() const { return _size; }
    void SetSize(const Vector3& s) { _size = s; }

    WorldShape ShapeAt(const Pose& pose) const override;

  private:
    Vector3 _size{1, 1, 1};
};

}  // namespace platform
