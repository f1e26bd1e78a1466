#include "platform/render/Light.h"

#include "platform/core/Transform.h"

namespace platform {

Vector3 Light::Direction() const {
    return transform().forward();
}

}  // namespace platform
