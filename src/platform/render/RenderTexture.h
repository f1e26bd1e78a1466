#pragma once
// An off-screen colour target (RGBA, 8 bits a channel) with a 16-bit depth
// buffer; a camera draws into it and UI raw images show it (live previews).
#include <memory>

#include "platform/render/Texture.h"

namespace platform {

class RenderTexture : public Texture {
  public:
    RenderTexture(int width, int height);
    ~RenderTexture() override;
    static std::shared_ptr<RenderTexture> Create(int width, int height) {
        return std::make_shared<RenderTexture>(width, height);
    }

    unsigned GlName() override;
    bool topRowFirst() const override { return false; }
    // Binds the framebuffer for drawing (creating it first); false without a GL context.
    bool BindTarget();

  private:
    void Release();
    unsigned _color = 0, _depth = 0, _framebuffer = 0;
    uint32_t _generation = 0;
};

}  // namespace platform
