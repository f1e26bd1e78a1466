#pragma once
// Base of the box and sphere colliders. A collider follows its transform's
// world pose and scale. It belongs to the Rigidbody on its object or the
// nearest one above it; without one it is static.
//
// Contact callbacks (OnCollisionEnter, OnTriggerEnter, OnTriggerStay) go to
// every component of the collider's object and of its body's object.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/Pose.h"
#include "platform/physics/WorldShape.h"

namespace platform {

class PhysicsScene;
class Rigidbody;
struct ColliderEntry;

class Collider : public Component {
  public:
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    // Offset of the shape in the collider's local space (scaled with it).
    const Vector3& center() const { return _center; }
    void SetCenter(const Vector3& c) { _center = c; }

    Rigidbody* attachedRigidbody() const;
    // World-space bounds at the current transforms.
    Bounds bounds() const;
    WorldShape worldShape() const { return ShapeAt(WorldPoseOf(transform())); }
    // The shape placed at a given world pose of the collider's transform. Not
    // virtual: the trigger step asks it of thousands of colliders.
    WorldShape ShapeAt(const Pose& pose) const;
    // The same, written over `out` (a kept shape) rather than returned.
    void PlaceShape(const Pose& pose, WorldShape& out) const;
    WorldShape::Kind shapeKind() const { return _kind; }

    // Increases with every collider made; contact order follows it.
    uint32_t creationOrder() const { return _serial; }
    // Gives a collider kept out of the scene for reuse the next creation
    // order, so that once back it sorts as a newly made one would. Ignored
    // while it is in a scene (its pairs are named by the order it has).
    void TakeNextCreationOrder();

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // The box's full edge lengths, or the sphere's radius in x.
    Collider(WorldShape::Kind kind, const Vector3& dimensions);
    Vector3 _dimensions;

  private:
    friend class PhysicsScene;
    WorldShape::Kind _kind;
    Vector3 _center{0, 0, 0};
    bool _isTrigger = false;
    uint32_t _serial;
    ColliderEntry* _entry = nullptr;
};

}  // namespace platform
