/*
 * Builds the world box from the posed center and half the scaled size.
 */
#include "platform/physics/BoxCollider.h"

namespace platform {

WorldShape BoxCollider::ShapeAt(const Pose& pose) const {
    return WorldShape::Box(pose.TransformPoint(center()), pose.rotation, size() * pose.scale * 0.5f);
}

}  // namespace platform
