/*
 * Blends two colours linearly per channel, alpha included, without clamping the weight.
 */
#include "visuals/Palette.h"

Color Palette::Mix(Color a, Color b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}
