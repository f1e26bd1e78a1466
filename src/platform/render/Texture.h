#pragma once
// Base of everything that can be sampled: images loaded from assets and
// off-screen render targets.
#include <cstdint>

namespace platform {

class Texture {
  public:
    Texture();
    virtual ~Texture() = default;
    // Creation number: draws sorted by it come out the same whatever the heap layout.
    uint64_t serial() const { return _serial; }
    int width() const { return _width; }
    int height() const { return _height; }
    // The GL texture name, created on first use; 0 without a GL context.
    virtual unsigned GlName() = 0;
    // Images from files store their top row first; render targets their bottom row.
    virtual bool topRowFirst() const = 0;

  private:
    uint64_t _serial;

  protected:
    int _width = 0;
    int _height = 0;
};

}  // namespace platform
