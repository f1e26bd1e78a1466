#pragma once
// Draws every screen-space canvas after the cameras: canvases by sorting
// order, graphics in hierarchy order, with canvas-group alpha and mask clips.
#include "platform/render/OverlayPass.h"

namespace platform {

class CanvasPainter : public OverlayPass {
  public:
    int order() const override { return 100; }
    void Draw(World& world, SpriteBatch& batch, int width, int height) override;
};

}  // namespace platform
