/*
 * Lists the light in the current world's render registry while it is enabled.
 */
#include "platform/render/Light.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace platform {

Vector3 Light::Direction() const {
    return transform().forward();
}

void Light::OnEnable() {
    World* world = World::Current();
    // A slot of 0 or more means the light is already listed.
    if (!world || _link.slot >= 0) return;
    _link.registry = &RenderRegistry::Of(*world);
    _link.registry->lights.Add(this, _link);
}

void Light::OnDisable() {
    if (!_link.registry) return;
    _link.registry->lights.Remove(_link);
    _link.registry = nullptr;
}

}  // namespace platform
