/*
 * Copies vectors, quaternions and poses between the two libraries one component at a time, and
 * compares transforms within a tolerance.
 */
#pragma once
// Conversions between the engine's glm types and Bullet's (internal).
#include <LinearMath/btTransform.h>

#include "platform/core/Math.h"

namespace platform::bt {

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBt(const Vector3& p, const Quaternion& q) {
    return btTransform(ToBt(q), ToBt(p));
}
inline Vector3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion ToGlm(const btQuaternion& q) {
    // This constructor takes w first while Bullet's takes it last, so the order must differ from
    // ToBt.
    return {q.w(), q.x(), q.y(), q.z()};
}

// Origin and basis rows are each held to eps on their own; squared lengths spare the square roots.
inline bool NearlyEqual(const btTransform& a, const btTransform& b, btScalar eps = 1e-5f) {
    if ((a.getOrigin() - b.getOrigin()).length2() > eps * eps) return false;
    for (int r = 0; r < 3; ++r)
        if ((a.getBasis()[r] - b.getBasis()[r]).length2() > eps * eps) return false;
    return true;
}

}  // namespace platform::bt
