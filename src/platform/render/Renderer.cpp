/*
 * Lists a renderer in the current world's registry when it is enabled and takes it out when it is
 * disabled, choosing the list by its kind. The link remembers the registry, so leaving does not
 * depend on which world is current by then.
 */
#include "platform/render/Renderer.h"

#include "platform/core/World.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace platform {

void Renderer::OnEnable() {
    World* world = World::Current();
    // A slot of 0 or more means it is already listed; a second entry would have it drawn twice.
    if (!world || _kind == Kind::None || _link.slot >= 0) return;
    RenderRegistry& registry = RenderRegistry::Of(*world);
    _link.registry = &registry;
    switch (_kind) {
        case Kind::Mesh:
            // The casts are unchecked, so a subclass must pass its own kind to the constructor.
            registry.meshes.Add(static_cast<MeshRenderer*>(this), _link);
            break;
        case Kind::Shadow:
            registry.shadows.Add(static_cast<BlobShadow*>(this), _link);
            break;
        case Kind::Sprite:
            registry.sprites.Add(static_cast<SpriteRenderer*>(this), _link);
            break;
        case Kind::None:
            break;
    }
}

void Renderer::OnDisable() {
    if (!_link.registry) return;
    switch (_kind) {
        case Kind::Mesh:
            _link.registry->meshes.Remove(_link);
            break;
        case Kind::Shadow:
            _link.registry->shadows.Remove(_link);
            break;
        case Kind::Sprite:
            _link.registry->sprites.Remove(_link);
            break;
        case Kind::None:
            break;
    }
    // A repeated OnDisable now returns at once.
    _link.registry = nullptr;
}

}  // namespace platform
