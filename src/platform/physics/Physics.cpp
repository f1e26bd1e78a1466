/*
 * Forwards each call to whatever world is current at that moment, keeping no state here; with no
 * world, setters do nothing and queries answer with a default or an empty result.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsScene.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

Vector3 Physics::gravity() {
    PhysicsWorld* w = PhysicsWorld::Current();
    // Same value a PhysicsScene starts with, so callers get usable gravity before a world exists.
    return w ? w->gravity() : Vector3(0, -9.81f, 0);
}

void Physics::SetGravity(const Vector3& g) {
    // Without a world the value is dropped, not remembered for a later one.
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetGravity(g);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->GetIgnoreLayerCollision(layerA, layerB);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, unsigned layerMask) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->OverlapSphere(center, radius, layerMask) : std::vector<Collider*>{};
}

void Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                            unsigned layerMask) {
    // The list is cleared even without a world, or a reused one would still show the last query's
    // colliders.
    if (PhysicsWorld* w = PhysicsWorld::Current())
        w->OverlapSphere(center, radius, layerMask, results);
    else
        results.clear();
}

void Physics::Prepare(size_t colliders, size_t bodies) {
    // Needs the world to be current already; an earlier call reserves nothing.
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->scene().Prepare(colliders, bodies);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      unsigned layerMask) {
    PhysicsWorld* w = PhysicsWorld::Current();
    // Without a world this is a miss and `hit` keeps its old contents, so read it only on true.
    return w && w->Raycast(origin, direction, hit, maxDistance, layerMask);
}

}  // namespace platform
