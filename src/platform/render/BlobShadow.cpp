/*
 * Drops the object's position onto groundHeight, raised 0.01 against depth fighting.
 */
#include "platform/render/BlobShadow.h"

#include "platform/core/Transform.h"

namespace platform {

Vector3 BlobShadow::Centre() const {
    Vector3 p = transform().position();
    return {p.x, groundHeight + 0.01f, p.z};
}

}  // namespace platform
