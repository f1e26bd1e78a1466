/*
 * Draws all numbers from one process-wide 64-bit Mersenne Twister, so each draw, whatever its
 * type, shifts the results of later ones until InitState restarts the sequence.
 */
#include "platform/core/Random.h"

#include <cmath>
#include <random>

namespace platform {
namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 engine(0x6779726fULL);
    return engine;
}
}  // namespace

void Random::InitState(uint64_t seed) {
    Engine().seed(seed);
}

uint64_t Random::NextBits() {
    return Engine()();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widening first keeps the full int range from overflowing. With a span of 10, UINT64_MAX % 10
    // is 5, so the top 6 values are redrawn and each remainder stays equally likely.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps the draw unbiased.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do r = NextBits();
    while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 gives [0, 1] with both ends reachable.
    return static_cast<float>(NextBits() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

Vector2 Random::insideUnitCircle() {
    // Points in the square's corners are redrawn; about 79% pass, so the number of draws varies.
    for (;;) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace platform
