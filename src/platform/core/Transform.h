#pragma once
// Position, rotation and scale of a game object, relative to its parent.
// World values are computed from the parent chain on demand.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : _gameObject(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *_gameObject; }

    // Local values.
    const Vector3& localPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& p) {
        _localPosition = p;
        Touched();
    }
    const Quaternion& localRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q);
    const Vector3& localScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s) {
        _localScale = s;
        Touched();
    }
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& e);

    // World values.
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& e);
    // World scale assuming no skew (product of the chain's scales).
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;
    // Turns so that forward points at the target; a zero direction keeps the rotation.
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3(0, 1, 0));
    enum class Space { Self, World };
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void Translate(const Vector3& delta, Space space = Space::Self);

    // Hierarchy.
    Transform* parent() const { return _parent; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    // Room for `count` children, so attaching that many takes no memory then.
    void ReserveChildren(size_t count) { _children.reserve(count); }
    // Direct child by name; a path "a/b" descends.
    Transform* Find(std::string_view name) const;
    Transform* root();
    bool IsChildOf(const Transform& other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Change notice for whoever keeps values worked out from a whole subtree (the renderer's bounds
    // of a ring of pieces): a local value set anywhere below a transform, or a child attached or
    // detached, stamps it and every ancestor with the epoch in force. A subtree whose root's stamp
    // is older than an epoch has not changed since that epoch began.
    uint32_t belowChanged() const { return _belowChanged; }
    static uint32_t changeEpoch() { return s_changeEpoch; }
    // Starts a new epoch; returns it.
    static uint32_t AdvanceChangeEpoch() { return ++s_changeEpoch; }

  private:
    friend class GameObject;
    friend class World;
    void DetachFromParent();
    // On every hot path that moves things: one compare while the parent already carries this
    // epoch's stamp, which holds after the first change of a frame and always when nothing draws.
    void Touched() {
        if (_parent && _parent->_belowChanged != s_changeEpoch) StampAncestors();
    }
    void StampAncestors();
    static inline uint32_t s_changeEpoch = 0;

    GameObject* _gameObject;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1, 1, 1};
    uint32_t _belowChanged = 0;
};

}  // namespace platform
