#pragma once
// An image decoded by SDL2_image (PNG, SVG, ...). The pixels stay on the CPU
// until the first draw, so assets load the same way with or without a window.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Texture.h"

namespace platform {

class Texture2D : public Texture {
  public:
    // RGBA pixels, top row first, tightly packed.
    Texture2D(int width, int height, std::vector<uint8_t> rgba);
    ~Texture2D() override;

    // An image from the content's assets folder ("sprites/joystick.svg"); nothing, with an
    // error logged naming the file, when it is missing or cannot be decoded.
    static std::shared_ptr<Texture2D> Load(std::string_view assetName);
    // Decodes bytes held in memory; `typeHint` is the file extension ("png", "svg").
    static std::shared_ptr<Texture2D> Decode(const std::string& bytes, std::string_view typeHint,
                                             std::string& error);

    unsigned GlName() override;
    bool topRowFirst() const override { return true; }
    const std::vector<uint8_t>& pixels() const { return _pixels; }

  private:
    std::vector<uint8_t> _pixels;
    unsigned _name = 0;
    uint32_t _generation = 0;
};

}  // namespace platform
