#pragma once
// What OnCollisionEnter receives: the other side of the contact and the
// contact points as seen from the receiving collider. The pointers are valid
// for the duration of the callback only; keep a Ref to hold on to them.
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point{0, 0, 0};
    // Points from the other collider towards this one.
    Vector3 normal{0, 1, 0};
    // Negative while the shapes interpenetrate.
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other collider's body, if any
    GameObject* gameObject = nullptr;  // the other collider's object
    Transform* transform = nullptr;
    // Velocity of the other side relative to this one, at the end of the step.
    Vector3 relativeVelocity{0, 0, 0};
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace platform
