#pragma once
// Draws the world once a frame: cameras with an off-screen target first, then
// the screen's cameras, both in increasing depth, then the overlay passes
// (UI canvases). Made without a display it is the headless renderer: every
// call returns at once and nothing touches SDL or GL.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/MeshPass.h"
#include "platform/render/OverlayPass.h"
#include "platform/render/SpriteBatch.h"

namespace platform {

class Display;
class Camera;

class RenderSystem : public WorldSystem {
  public:
    explicit RenderSystem(Display* display = nullptr);
    ~RenderSystem() override;

    bool headless() const { return _display == nullptr; }
    void Render(World& world);
    void AddOverlay(std::unique_ptr<OverlayPass> pass);

    // The screen as drawn so far this frame (call before Display::Present), top row first, RGBA.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
    bool SaveScreenshot(const std::string& path, std::string& error) const;
    // Waits until the GPU has carried out everything drawn so far (a frame's true cost
    // without reading it back); returns at once when headless.
    void Finish() const;

    const RenderStats& stats() const { return _stats; }
    // Screen cameras then off-screen ones reordered as they will draw.
    static std::vector<Camera*> DrawOrder(World& world);
    // The same into `out`, reusing its storage.
    static void DrawOrder(World& world, std::vector<Camera*>& out);

  private:
    Display* _display;
    std::unique_ptr<MeshPass> _meshes;
    std::unique_ptr<SpriteBatch> _batch;
    std::vector<std::unique_ptr<OverlayPass>> _overlays;
    RenderStats _stats;
    std::vector<Camera*> _cameras;
};

}  // namespace platform
