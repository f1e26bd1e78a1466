#pragma once
// Static access to the current world's physics, for game code.
#include <limits>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;

class Physics {
  public:
    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Solid colliders touching the sphere, in creation order; triggers are left out.
    // Returns a new list each call: code that asks every frame should keep a
    // list of its own and pass it to the overload below.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                unsigned layerMask = LayerMask::kEverything);
    // The same colliders written into `results` (cleared first). Once the list
    // has grown to the most a query finds, asking again allocates nothing.
    static void OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                              unsigned layerMask = LayerMask::kEverything);
    // Room in the current world for this many more colliders and bodies, made
    // while a match loads rather than during the fight.
    static void Prepare(size_t colliders, size_t bodies);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        unsigned layerMask = LayerMask::kEverything);
};

}  // namespace platform
