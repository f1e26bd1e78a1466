#pragma once
// The physics of one World: install it once, and colliders, bodies and
// trigger groups of that world find it on their own.
//
// Each fixed step: kinematic bodies and static colliders follow their
// transforms, the simulation steps once, dynamic bodies write their poses
// back, trigger volumes are tested, and the contact callbacks of the step go
// out in the order of the colliders' creation. A callback may destroy or
// deactivate anything; the callbacks that involve it are then skipped.
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;
class PhysicsScene;

struct PhysicsStepStats {
    size_t triggers = 0;      // trigger colliders tested this step
    size_t solids = 0;        // solid colliders in the simulation
    size_t triggerPairs = 0;  // trigger pairs overlapping this step
    size_t triggerEnters = 0;
    size_t collisionPairs = 0;  // solid pairs in contact
    size_t collisionEnters = 0;
    size_t gridCells = 0;
    size_t orderSlots = 0;      // proxy slots kept for collider creation orders
    size_t bodiesFollowed = 0;  // dynamic bodies whose pose was written back to their transforms
};

class PhysicsWorld : public WorldSystem {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The world's physics, created on first use.
    static PhysicsWorld& Install(World& world);
    // The current world's physics (installed if missing); null without a current world.
    static PhysicsWorld* Current();

    void FixedStep(float dt) override;
    void OnObjectDestroyed(GameObject& object) override;
    void EndOfFrame() override;

    Vector3 gravity() const;
    void SetGravity(const Vector3& g);
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // Solid colliders (triggers left out) touching the sphere, in creation order.
    // The first form returns a new list; the second clears and fills `out`,
    // which allocates nothing once `out` has grown to the largest result.
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                         unsigned layerMask = LayerMask::kEverything) const;
    void OverlapSphere(const Vector3& center, float radius, unsigned layerMask,
                       std::vector<Collider*>& out) const;
    // The nearest solid collider along the ray.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity(),
                 unsigned layerMask = LayerMask::kEverything) const;

    const PhysicsStepStats& lastStep() const;
    PhysicsScene& scene() { return *_scene; }

  private:
    std::unique_ptr<PhysicsScene> _scene;
};

}  // namespace platform
