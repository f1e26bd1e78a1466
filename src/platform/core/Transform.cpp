/*
 * Stores each node's position, rotation and scale relative to its parent and works out world
 * values by climbing the parent chain on every call, with nothing cached. World setters convert
 * their input into the parent's space and store a local value. Changes to local values and parent
 * links go through Touched, which stamps the ancestors with the current epoch, so new code here
 * that writes a local field directly must call it too.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

void Transform::StampAncestors() {
    // A stamped node's ancestors carry the stamp too, so the climb ends at the first one found.
    for (Transform* p = _parent; p && p->_belowChanged != s_changeEpoch; p = p->_parent)
        p->_belowChanged = s_changeEpoch;
}

void Transform::SetLocalRotation(const Quaternion& q) {
    _localRotation = glm::normalize(q);
    Touched();
}

Vector3 Transform::localEulerAngles() const {
    return math::ToEuler(_localRotation);
}
void Transform::SetLocalEulerAngles(const Vector3& e) {
    _localRotation = math::Euler(e);
    Touched();
}

Matrix4 Transform::localToWorldMatrix() const {
    // Scale applies first, then rotation, then translation; TransformPoint follows the same order.
    Matrix4 local = glm::translate(Matrix4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                    glm::scale(Matrix4(1.0f), _localScale);
    return _parent ? _parent->localToWorldMatrix() * local : local;
}

Matrix4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

// Only the parent chain matters here; a node's own rotation and scale do not move its own origin.
Vector3 Transform::position() const {
    if (!_parent) return _localPosition;
    return _parent->TransformPoint(_localPosition);
}

void Transform::SetPosition(const Vector3& p) {
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
    Touched();
}

Quaternion Transform::rotation() const {
    return _parent ? glm::normalize(_parent->rotation() * _localRotation) : _localRotation;
}

void Transform::SetRotation(const Quaternion& q) {
    Quaternion n = glm::normalize(q);
    // Taking out the parent's world rotation leaves the local part, since world = parent * local.
    // Normalizing keeps rounding errors from building up over repeated turns.
    _localRotation = _parent ? glm::normalize(glm::inverse(_parent->rotation()) * n) : n;
    Touched();
}

Vector3 Transform::eulerAngles() const {
    return math::ToEuler(rotation());
}
void Transform::SetEulerAngles(const Vector3& e) {
    SetRotation(math::Euler(e));
}

Vector3 Transform::lossyScale() const {
    return _parent ? _parent->lossyScale() * _localScale : _localScale;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

// With scale 2, position (1,0,0) and no rotation, the point (3,0,0) becomes (7,0,0) before the
// parent's turn.
Vector3 Transform::TransformPoint(const Vector3& p) const {
    Vector3 world = _localRotation * (p * _localScale) + _localPosition;
    return _parent ? _parent->TransformPoint(world) : world;
}

// Undoes TransformPoint from the root down: (7,0,0) in the example there minus the position is 6,
// and over scale 2 gives 3. An axis with zero scale yields 0 instead of a division by zero.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    Vector3 local = _parent ? _parent->InverseTransformPoint(p) : p;
    Vector3 r = glm::inverse(_localRotation) * (local - _localPosition);
    auto safeDiv = [](float a, float s) { return s != 0 ? a / s : 0.0f; };
    return {safeDiv(r.x, _localScale.x), safeDiv(r.y, _localScale.y), safeDiv(r.z, _localScale.z)};
}

// Rotation only, so length is kept and scale is ignored, unlike TransformVector.
Vector3 Transform::TransformDirection(const Vector3& d) const {
    return rotation() * d;
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return glm::inverse(rotation()) * d;
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    Vector3 w = _localRotation * (v * _localScale);
    return _parent ? _parent->TransformVector(w) : w;
}

Vector3 Transform::forward() const {
    return rotation() * Vector3(0, 0, 1);
}
Vector3 Transform::right() const {
    return rotation() * Vector3(1, 0, 0);
}
Vector3 Transform::up() const {
    return rotation() * Vector3(0, 1, 0);
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    Vector3 dir = worldTarget - position();
    // This is a squared length, so targets closer than about 0.000001 units count as no direction.
    if (math::SqrMagnitude(dir) < 1e-12f) return;
    SetRotation(math::LookRotation(dir, worldUp));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    Quaternion delta = math::Euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the node's own axes; the world case multiplies on
        // the left.
        _localRotation = glm::normalize(_localRotation * delta);
        Touched();
    } else {
        SetRotation(delta * rotation());
    }
}

void Transform::Translate(const Vector3& delta, Space space) {
    if (space == Space::Self)
        SetPosition(position() + TransformDirection(delta));
    else
        SetPosition(position() + delta);
}

void Transform::DetachFromParent() {
    if (!_parent) return;
    // Must run while _parent is still set, or the old ancestors would miss the change.
    Touched();
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    // Refuse cycles: a node can never become its own ancestor.
    for (Transform* p = newParent; p; p = p->_parent)
        if (p == this) return;
    // World values are read before the link changes, because afterwards they would be computed
    // through the new parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = _gameObject->activeInHierarchy();
    DetachFromParent();
    _parent = newParent;
    if (newParent) newParent->_children.push_back(this);
    Touched();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3(1);
        auto safeDiv = [](float a, float s) { return s != 0 ? a / s : 0.0f; };
        // A world scale of 4 under a parent scaled by 2 is stored as 2.
        _localScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
        Touched();
    }
    if (newParent) _gameObject->_scene = newParent->_gameObject->_scene;
    _gameObject->UpdateHierarchyActivity();
    if (wasActive != _gameObject->activeInHierarchy()) _gameObject->RefreshActivity();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[index];
}

Transform* Transform::Find(std::string_view name) const {
    auto slash = name.find('/');
    std::string_view head = name.substr(0, slash);
    for (Transform* child : _children) {
        // Several siblings may share a name: for "a/b" the search goes on to the next "a" when the
        // first has no "b".
        if (child->_gameObject->IsDestroyed() || child->_gameObject->name() != head) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* found = child->Find(name.substr(slash + 1))) return found;
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index counts positions after removal: moving A to 2 in A, B, C, D gives B, C, A, D.
    // Out-of-range values go to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(static_cast<int>(_parent->_children.size()));
}

}  // namespace platform
