#pragma once
// A soft dark disc on the ground under its object: cheap contact shadows for
// the tops without a shadow-map pass.
#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace platform {

class BlobShadow : public Renderer {
  public:
    BlobShadow() : Renderer(Kind::Shadow) {}

    float radius = 0.6f;
    float opacity = 0.35f;
    // World height of the surface the shadow lies on.
    float groundHeight = 0.0f;

    // The disc's centre: under the object, just above the ground so it never fights with it.
    Vector3 Centre() const;
};

}  // namespace platform
