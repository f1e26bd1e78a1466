#pragma once
// A world pose without skew: position, rotation and the product of the scales
// along the parent chain, composed the way Transform composes its parents.
#include "platform/core/Math.h"

namespace platform {

class Transform;

struct Pose {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};

    Vector3 TransformPoint(const Vector3& p) const { return rotation * (p * scale) + position; }
    // The pose of a child whose local values are given relative to this one.
    Pose Compose(const Vector3& localPosition, const Quaternion& localRotation,
                 const Vector3& localScale) const {
        return {TransformPoint(localPosition), rotation * localRotation, scale * localScale};
    }
};

// Walks the parent chain of a transform.
Pose WorldPoseOf(const Transform& transform);

}  // namespace platform
