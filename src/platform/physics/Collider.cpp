/*
 * Places a collider's local box or sphere in the world and ties its scene membership to its
 * lifetime: OnEnable adds it to the current world's scene, OnDisable and the destructor take it
 * out. A non-null _entry marks membership, and trigger changes and body lookups go through it.
 */
#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {
uint32_t NextColliderOrder() {
    static uint32_t next = 0;
    return ++next;
}
}  // namespace

Collider::Collider(WorldShape::Kind kind, const Vector3& dimensions)
    : _dimensions(dimensions), _kind(kind), _serial(NextColliderOrder()) {}

void Collider::TakeNextCreationOrder() {
    if (!_entry) _serial = NextColliderOrder();
}

WorldShape Collider::ShapeAt(const Pose& pose) const {
    WorldShape shape;
    PlaceShape(pose, shape);
    return shape;
}

void Collider::PlaceShape(const Pose& pose, WorldShape& out) const {
    if (_kind == WorldShape::Kind::Box) {
        out.PlaceBox(pose.TransformPoint(_center), pose.rotation, _dimensions * pose.scale * 0.5f);
        return;
    }
    const Vector3 s = glm::abs(pose.scale);
    // A sphere stays round under uneven scale by taking the largest absolute axis: radius 0.5 at
    // scale (1, -3, 2) becomes 1.5.
    out =
        WorldShape::Sphere(pose.TransformPoint(_center), _dimensions.x * std::fmax(s.x, std::fmax(s.y, s.z)));
}

Collider::~Collider() {
    if (_entry) _entry->scene->Remove(*this, true);
}

void Collider::SetIsTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    if (_entry) _entry->scene->ColliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // In a scene the recorded body answers, a destroyed one reading as none; otherwise the
    // hierarchy is searched.
    if (_entry) {
        Rigidbody* rb = _entry->attached;
        return rb && !rb->IsDestroyed() ? rb : nullptr;
    }
    return gameObject().GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
    WorldShape s = worldShape();
    return Bounds::FromMinMax(s.aabbMin, s.aabbMax);
}

void Collider::OnEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->scene().Add(*this);
}

void Collider::OnDisable() {
    if (_entry) _entry->scene->Remove(*this);
}

}  // namespace platform
