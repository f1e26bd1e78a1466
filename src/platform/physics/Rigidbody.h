#pragma once
// A simulated body. Dynamic bodies are moved by the simulation and write
// their pose back to the transform after each step; kinematic bodies follow
// their transform (or MovePosition/MoveRotation) and push dynamic ones.
//
// Forces are collected during a step's FixedUpdate and applied over the next
// step. Per step: v <- (v + gravity*dt + forces) * (1 - drag*dt).
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

struct BodyEntry;
class PhysicsScene;

enum class ForceMode {
    Force,           // mass-dependent, over one step: dv = F / m * dt
    Acceleration,    // mass-independent, over one step: dv = a * dt
    Impulse,         // mass-dependent, at once: dv = J / m
    VelocityChange,  // mass-independent, at once: dv
};

enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints c) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(c)) == static_cast<unsigned>(c);
}

class Rigidbody final : public Component {
  public:
    Rigidbody();
    ~Rigidbody() override;

    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    float mass() const { return _mass; }
    void SetMass(float mass);
    float drag() const { return _drag; }
    void SetDrag(float drag) { _drag = drag < 0 ? 0 : drag; }
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag) { _angularDrag = drag < 0 ? 0 : drag; }
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool use) { _useGravity = use; }

    Vector3 velocity() const { return _velocity; }
    void SetVelocity(const Vector3& v) { _velocity = v; }
    // Degrees per second around each world axis.
    Vector3 angularVelocity() const { return _angularVelocity * math::kRad2Deg; }
    void SetAngularVelocity(const Vector3& degreesPerSecond) {
        _angularVelocity = degreesPerSecond * math::kDeg2Rad;
    }

    RigidbodyConstraints constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints c);
    bool freezeRotation() const { return HasConstraint(_constraints, RigidbodyConstraints::FreezeRotation); }
    void SetFreezeRotation(bool freeze);

    // The body's pose is its transform's world pose.
    Vector3 position() const;
    Quaternion rotation() const;
    // Teleports (the transform moves at once).
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    // Moves the body to the pose during the next step: a kinematic body sweeps
    // there and pushes what is in the way; a dynamic one keeps its velocity.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    // For a dynamic body that can meet nothing any more: the simulation goes on
    // moving it exactly as before, but its transform no longer follows; of
    // what the game gives it only forces still arrive. velocity() lags a step.
    // Lasts until the body leaves the scene. Bullet no longer solves its
    // contacts: should it meet something after all, it passes through.
    void LeaveToFall();
    bool isLeftToFall() const;

    uint32_t creationOrder() const { return _serial; }
    // Gives a body kept out of the scene for reuse the next creation order,
    // so that once back it sorts as a newly made one would. Ignored while it
    // is in a scene.
    void TakeNextCreationOrder();

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsScene;
    void Changed();

    bool _isKinematic = false;
    bool _useGravity = true;
    float _mass = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    Vector3 _velocity{0, 0, 0};
    Vector3 _angularVelocity{0, 0, 0};  // radians per second
    // Collected for the next step: acceleration (times dt) and velocity change.
    Vector3 _pendingAcceleration{0, 0, 0};
    Vector3 _pendingDeltaV{0, 0, 0};
    bool _hasMovePosition = false, _hasMoveRotation = false;
    Vector3 _movePosition{0, 0, 0};
    Quaternion _moveRotation{1, 0, 0, 0};
    uint32_t _serial;
    BodyEntry* _entry = nullptr;
};

}  // namespace platform
