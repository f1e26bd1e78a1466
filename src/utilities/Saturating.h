#pragma once
// Counters that stop at the top of their type: a wrapped counter would be saved and later reset to 0.
#include <algorithm>
#include <cstdint>
#include <limits>

inline int SaturatingAdd(int a, int b) {
    std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

inline int SaturatingMulAdd(int a, int factor, int b) {
    std::int64_t sum = static_cast<std::int64_t>(a) + static_cast<std::int64_t>(factor) * b;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
