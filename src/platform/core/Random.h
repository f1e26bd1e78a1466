#pragma once
// The shared seedable random generator. Our own distributions over a fixed
// engine, so a seed gives the same numbers with any standard library.
#include <cstdint>

#include "platform/core/Math.h"

namespace platform {

class Random {
  public:
    static void InitState(uint64_t seed);
    // Uniform integer in [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [min, max], both ends included.
    static float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    static float value();
    // A uniform point inside the unit circle.
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static uint64_t NextBits();
};

}  // namespace platform
