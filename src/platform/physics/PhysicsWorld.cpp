/*
 * Passes the calls of a world system on to the one PhysicsScene it owns; gravity, the layer matrix
 * and the step statistics all live there, and this class keeps no copy. A fixed step advances the
 * scene, a destroyed object is reported to it at once, and the end of the frame sweeps what was
 * reported. Callers reach the system through Install or Current, and both yield the same instance
 * for a given world.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/PhysicsScene.h"

namespace platform {

PhysicsWorld::PhysicsWorld() : _scene(std::make_unique<PhysicsScene>()) {}
// Defined here, where PhysicsScene is a complete type: the header only declares it, and the
// unique_ptr could not delete it there.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Install(World& world) {
    if (auto* existing = world.GetSystem<PhysicsWorld>()) return *existing;
    return *world.EmplaceSystem<PhysicsWorld>();
}

// Not a mere lookup: it installs physics in a current world that has none, so enabling the first
// body is enough to create it.
PhysicsWorld* PhysicsWorld::Current() {
    World* world = World::Current();
    return world ? &Install(*world) : nullptr;
}

void PhysicsWorld::FixedStep(float dt) {
    _scene->Step(dt);
}

void PhysicsWorld::OnObjectDestroyed(GameObject& object) {
    _scene->ObjectDestroyed(object);
}

void PhysicsWorld::EndOfFrame() {
    _scene->SweepDestroyed();
}

Vector3 PhysicsWorld::gravity() const {
    return _scene->gravity;
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    _scene->gravity = g;
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    _scene->matrix.Ignore(layerA, layerB, ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    // The matrix answers whether two layers collide, hence the negation.
    return !_scene->matrix.Collides(layerA, layerB);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius,
                                                   unsigned layerMask) const {
    std::vector<Collider*> out;
    _scene->OverlapSphere(center, radius, layerMask, out);
    return out;
}

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, unsigned layerMask,
                                 std::vector<Collider*>& out) const {
    _scene->OverlapSphere(center, radius, layerMask, out);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, unsigned layerMask) const {
    return _scene->Raycast(origin, direction, hit, maxDistance, layerMask);
}

const PhysicsStepStats& PhysicsWorld::lastStep() const {
    return _scene->stats;
}

}  // namespace platform
