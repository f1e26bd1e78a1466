/*
 * Builds the world shape of a sphere, which stays round under uneven scale: radius 0.5 at scale
 * (1, -3, 2) becomes 1.5.
 */
#include "platform/physics/SphereCollider.h"

#include <cmath>

namespace platform {

WorldShape SphereCollider::ShapeAt(const Pose& pose) const {
    Vector3 s = glm::abs(pose.scale);
    float scale = std::fmax(s.x, std::fmax(s.y, s.z));
    return WorldShape::Sphere(pose.TransformPoint(center()), radius() * scale);
}

}  // namespace platform
