#pragma once
// Base of everything a camera draws. Disabling the component hides it (game
// code blinks tops by toggling this); the object's layer decides which
// cameras see it. While it is enabled on an active object it is listed in its
// world's RenderRegistry: a subclass overriding OnEnable or OnDisable must call
// this class's versions.
#include "platform/core/Component.h"
#include "platform/render/RenderRegistry.h"

namespace platform {

class Renderer : public Component {
  public:
    enum class Kind { None, Mesh, Shadow, Sprite };

    explicit Renderer(Kind kind = Kind::None) : _kind(kind) {}

    bool visible() const { return enabled(); }
    void SetVisible(bool visible) { SetEnabled(visible); }
    // Drawn this frame: enabled, on an active object.
    bool ShouldDraw() const { return isActiveAndEnabled(); }

    void OnEnable() override;
    void OnDisable() override;

    RegistryLink& registryLink() { return _link; }
    const RegistryLink& registryLink() const { return _link; }

  private:
    Kind _kind;
    RegistryLink _link;
};

}  // namespace platform
