#include "visuals/ArenaTheme.h"

#include <cmath>

#include "visuals/Palette.h"

namespace {

using P = Palette;

const ArenaTheme kThemes[] = {
    // 1: meadow with a sliding crate
    {P::Hex(0x9ED9F5), P::Hex(0x86CB7A), P::Hex(0x79BE6E), P::Hex(0x5E8F4B), P::Hex(0xF2994A),
     P::Hex(0xFFC98A), P::Hex(0xE0604F), P::Hex(0x6FD3FF), P::Hex(0xF4FFE8)},
    // 2: candy cross with a spinning bar
    {P::Hex(0xF9CFE0), P::Hex(0xFFE9F1), P::Hex(0xFFD9E8), P::Hex(0xD9739F), P::Hex(0x7B61FF),
     P::Hex(0xB7A8FF), P::Hex(0x7B61FF), P::Hex(0x62D2FF), P::Hex(0xFFB3CF)},
    // 3: clockwork star
    {P::Hex(0x2F3557), P::Hex(0xEBD8B2), P::Hex(0xDEC89D), P::Hex(0x8C6D46), P::Hex(0x4A5490),
     P::Hex(0x7F8AD0), P::Hex(0xC23B5A), P::Hex(0x64D8CB), P::Hex(0xB99767)},
    // 4: ice river with opposing currents
    {P::Hex(0xBFE6FF), P::Hex(0xF0F8FF), P::Hex(0xDDEEFB), P::Hex(0x6FA8D6), P::Hex(0x5B7FBF),
     P::Hex(0x9CC2F0), P::Hex(0x3E6FB0), P::Hex(0x45C4F5), P::Hex(0xA8D4F2)},
    // 5: lava islands and bridges
    {P::Hex(0x45202C), P::Hex(0x78687A), P::Hex(0x6B5B6D), P::Hex(0xF26A3D), P::Hex(0xFFB347),
     P::Hex(0xFFE08A), P::Hex(0xFF7A45), P::Hex(0xFFC35C), P::Hex(0xA3909F)},
    // 6: desert ring with paddles
    {P::Hex(0xF8DDB0), P::Hex(0xEABD7A), P::Hex(0xDEAE69), P::Hex(0xA8683C), P::Hex(0x3DA5D9),
     P::Hex(0x8FD3F0), P::Hex(0x3DA5D9), P::Hex(0x5CD6B8), P::Hex(0xF6E2BC)},
    // 7: neon plaza
    {P::Hex(0x1C1C3C), P::Hex(0x3D3D72), P::Hex(0x363666), P::Hex(0x00D4F0), P::Hex(0xFF3CAC),
     P::Hex(0xFF9AD5), P::Hex(0xFF3CAC), P::Hex(0x7CFF6B), P::Hex(0x6A6AB0)},
};

constexpr int kCount = static_cast<int>(sizeof(kThemes) / sizeof(kThemes[0]));

}  // namespace

namespace {
// Darker in steps until it stands EDGE_CONTRAST below `floor` (or is as dark as it gets).
Color ApartFrom(Color c, Color floor) {
    for (int i = 0; i < 10 && Palette::Luma(floor) - Palette::Luma(c) < ArenaTheme::EDGE_CONTRAST; ++i) {
        // A dark floor cannot be undercut: such a floor is set off by a light colour instead.
        if (Palette::Luma(floor) < ArenaTheme::EDGE_CONTRAST + 0.05f) {
            if (std::fabs(Palette::Luma(c) - Palette::Luma(floor)) >= ArenaTheme::EDGE_CONTRAST) break;
            c = Palette::Lighten(c, 0.2f);
        } else {
            c = Palette::Darken(c, 0.15f);
        }
    }
    return c;
}
}  // namespace

Color ArenaTheme::Void() const {
    return ApartFrom(sky, floor);
}

Color ArenaTheme::Rim() const {
    return ApartFrom(edge, floor);
}

const ArenaTheme& ArenaTheme::ForArena(int mapId) {
    int i = (mapId - 1) % kCount;
    if (i < 0) i += kCount;
    return kThemes[i];
}

int ArenaTheme::Count() {
    return kCount;
}
