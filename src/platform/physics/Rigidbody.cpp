/*
 * Keeps a body's settings and collects its forces and move requests for the scene to use in the
 * next step. _entry links the body to its scene and is null outside one; changes to mass,
 * constraints or the kinematic flag are reported through it, while drag and velocity are just
 * stored. Enabling adds the body to the current world's scene, and disabling removes it and drops
 * whatever was still pending.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsScene.h"

namespace platform {

namespace {
uint32_t NextBodyOrder() {
    static uint32_t next = 0;
    return ++next;
}
constexpr float kMinMass = 1e-7f;
}  // namespace

Rigidbody::Rigidbody() : _serial(NextBodyOrder()) {}

void Rigidbody::TakeNextCreationOrder() {
    // Only outside a scene, so the order stays fixed while the scene holds the body.
    if (!_entry) _serial = NextBodyOrder();
}

Rigidbody::~Rigidbody() {
    if (_entry) _entry->scene->Remove(*this, true);
}

void Rigidbody::Changed() {
    if (_entry) _entry->scene->BodyChanged(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (_isKinematic == kinematic) return;
    _isKinematic = kinematic;
    Changed();
}

void Rigidbody::SetMass(float mass) {
    // Zero, negative and NaN masses all fail the comparison and become kMinMass, so AddForce has
    // no division by zero.
    mass = mass > kMinMass ? mass : kMinMass;
    if (mass == _mass) return;
    _mass = mass;
    Changed();
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    if (c == _constraints) return;
    _constraints = c;
    Changed();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    unsigned bits = static_cast<unsigned>(_constraints);
    unsigned rot = static_cast<unsigned>(RigidbodyConstraints::FreezeRotation);
    // Touches the three rotation bits only. With FreezePositionY (4) set, freezing gives 4 | 112 =
    // 116 and unfreezing gives 4 again; rotation axes frozen one by one are released too.
    SetConstraints(static_cast<RigidbodyConstraints>(freeze ? bits | rot : bits & ~rot));
}

Vector3 Rigidbody::position() const {
    return transform().position();
}

Quaternion Rigidbody::rotation() const {
    return transform().rotation();
}

void Rigidbody::SetPosition(const Vector3& p) {
    transform().SetPosition(p);
}

void Rigidbody::SetRotation(const Quaternion& q) {
    transform().SetRotation(q);
}

void Rigidbody::MovePosition(const Vector3& p) {
    // Outside a scene no step would carry out the request, so the body teleports instead.
    if (!_entry) {
        transform().SetPosition(p);
        return;
    }
    _movePosition = p;
    _hasMovePosition = true;
    _entry->scene->MoveRequested(*this);
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (!_entry) {
        transform().SetRotation(q);
        return;
    }
    _moveRotation = glm::normalize(q);
    _hasMoveRotation = true;
    _entry->scene->MoveRequested(*this);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // Forces on a kinematic body are dropped, not saved for when it turns dynamic.
    if (_isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            // Mass is applied now, so a later SetMass does not alter forces already collected. A
            // force of 10 on mass 2 adds an acceleration of 5, worth 0.1 of velocity over a step
            // of 0.02; as an Impulse it adds the full 5.
            _pendingAcceleration += force / _mass;
            break;
        case ForceMode::Acceleration:
            _pendingAcceleration += force;
            break;
        case ForceMode::Impulse:
            _pendingDeltaV += force / _mass;
            break;
        case ForceMode::VelocityChange:
            _pendingDeltaV += force;
            break;
    }
}

void Rigidbody::LeaveToFall() {
    if (_entry) _entry->leftToFall = true;
}

bool Rigidbody::isLeftToFall() const {
    return _entry && _entry->leftToFall;
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::Current()) physics->scene().Add(*this);
}

void Rigidbody::OnDisable() {
    if (_entry) _entry->scene->Remove(*this);
    // Cleared so that a body enabled again does not start with forces or moves from before.
    _pendingAcceleration = _pendingDeltaV = Vector3(0);
    _hasMovePosition = _hasMoveRotation = false;
}

}  // namespace platform
