#pragma once
// Something drawn in screen space after every camera (UI canvases, debug
// overlays). Modules above the renderer plug their drawing in through this.
namespace platform {

class SpriteBatch;
class World;

class OverlayPass {
  public:
    virtual ~OverlayPass() = default;
    // Passes draw in increasing order.
    virtual int order() const { return 0; }
    virtual void Draw(World& world, SpriteBatch& batch, int width, int height) = 0;
};

}  // namespace platform
