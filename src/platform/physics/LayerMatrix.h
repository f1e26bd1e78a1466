#pragma once
// Which layers collide with which (32 x 32, symmetric; all pairs by default).
#include <array>
#include <cstdint>

namespace platform {

class LayerMatrix {
  public:
    static constexpr int kLayers = 32;
    LayerMatrix() { _rows.fill(0xFFFFFFFFu); }

    void Ignore(int a, int b, bool ignore);
    bool Collides(int a, int b) const {
        return Valid(a) && Valid(b) &&
               (_rows[static_cast<unsigned>(a)] >> static_cast<unsigned>(b) & 1u) != 0;
    }
    // Layers that collide with `layer`, as a bit mask.
    uint32_t Row(int layer) const { return Valid(layer) ? _rows[static_cast<unsigned>(layer)] : 0; }
    // Bumped on every change, so users can tell when to refresh.
    uint32_t version() const { return _version; }

  private:
    static bool Valid(int l) { return l >= 0 && l < kLayers; }
    std::array<uint32_t, kLayers> _rows;
    uint32_t _version = 0;
};

}  // namespace platform
