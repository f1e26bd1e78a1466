#pragma once
// How a mesh's surface looks: a colour, an optional texture, lit (lambert plus
// ambient) or unlit, opaque or blended. Shared between renderers; renderers
// with the same mesh and an equal look are drawn in one instanced call.
#include <memory>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace platform {

class Material {
  public:
    Material() = default;
    explicit Material(Color c, bool isLit = true) : color(c), lit(isLit) {}
    static std::shared_ptr<Material> Create(Color c, bool isLit = true) {
        return std::make_shared<Material>(c, isLit);
    }

    Color color;
    std::shared_ptr<Texture> texture;
    bool lit = true;
    // Blended materials draw after the opaque ones, far to near, without writing depth.
    bool transparent = false;
    // Later queues draw later (within opaque or transparent).
    int renderQueue = 0;
};

}  // namespace platform
