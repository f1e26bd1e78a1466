/*
 * Composes a world pose by recursing up to the root and applying each local pose on the way back,
 * with nothing cached.
 */
#include "platform/physics/Pose.h"

#include "platform/core/Transform.h"

namespace platform {

Pose WorldPoseOf(const Transform& transform) {
    Pose local{transform.localPosition(), transform.localRotation(), transform.localScale()};
    if (!transform.parent()) return local;
    return WorldPoseOf(*transform.parent()).Compose(local.position, local.rotation, local.scale);
}

}  // namespace platform
