#pragma once
// Runs every component's OnGUI once a frame and draws what they asked for,
// on top of the canvases.
#include <map>
#include <memory>
#include <string>

#include "platform/render/OverlayPass.h"

namespace platform {

class Text;
class Texture2D;

class GUIPainter : public OverlayPass {
  public:
    int order() const override { return 200; }
    void Draw(World& world, SpriteBatch& batch, int width, int height) override;
    // The OnGUI pass alone (headless: the commands are recorded, nothing is drawn).
    static void Collect(World& world);

  private:
    struct Cached {
        std::shared_ptr<Texture2D> texture;
        int usedFrame = 0;
    };
    std::map<std::string, Cached> _labels;
    int _frame = 0;
};

}  // namespace platform
