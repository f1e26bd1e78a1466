#pragma once
#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider final : public Collider {
  public:
    BoxCollider() : Collider(WorldShape::Kind::Box, Vector3(1)) {}
    // Full edge lengths in the collider's local space.
    const Vector3& size() const { return _dimensions; }
    void SetSize(const Vector3& s) { _dimensions = s; }
};

}  // namespace platform
