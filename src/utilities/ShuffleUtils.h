#pragma once
// In-place Fisher-Yates shuffle on the shared generator, so a seeded run shuffles the same way.
#include <utility>
#include <vector>

#include "platform/Engine.h"

class ShuffleUtils {
  public:
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list) {
        const int n = static_cast<int>(list.size());
        for (int i = 0; i < n; ++i) {
            int j = i + Random::Range(0, n - i);
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
        return list;
    }
};
