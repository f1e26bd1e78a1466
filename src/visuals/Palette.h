#pragma once
// Colour arithmetic for the procedural looks.
#include "platform/Engine.h"

class Palette {
  public:
    static Color Hex(unsigned rgb) { return Color::FromHex(rgb); }
    static Color Mix(Color a, Color b, float t);
    // Towards white / black by `t`, alpha kept.
    static Color Lighten(Color c, float t) { return Mix(c, Color(1, 1, 1, c.a), t); }
    static Color Darken(Color c, float t) { return Mix(c, Color(0, 0, 0, c.a), t); }
    static Color WithAlpha(Color c, float a) { return Color(c.r, c.g, c.b, a); }
    // Perceived brightness in [0, 1].
    static float Luma(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
};
