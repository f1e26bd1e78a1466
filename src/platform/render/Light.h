#pragma once
// A directional light shining along its object's forward axis. The renderer
// uses the first enabled one; without any, surfaces get ambient light only.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/RenderRegistry.h"

namespace platform {

class Light : public Component {
  public:
    Color color{1, 0.96f, 0.9f, 1};
    float intensity = 1.0f;

    // Direction the light travels, in world space.
    Vector3 Direction() const;

    void OnEnable() override;
    void OnDisable() override;
    RegistryLink& registryLink() { return _link; }
    const RegistryLink& registryLink() const { return _link; }

  private:
    RegistryLink _link;
};

}  // namespace platform
