#include "platform/physics/ContactPairs.h"

#include <algorithm>

namespace platform {

// Tens of thousands of pairs a step. Creation orders use few of their 32 bits:
// two counting passes (by the higher order, then stably by the lower) sort
// them. With wide orders, a radix sort on the packed key instead.
void ContactPairs::SortLarge() {
    uint32_t widest = 0;
    for (uint64_t k : _current) widest |= Higher(k);
    int bits = 0;
    while (bits < 32 && (widest >> bits) != 0) ++bits;
    _scratch.resize(_current.size());
    if (bits <= 17) {
        auto pass = [&](auto digit) {
            _counts.assign((size_t(1) << bits) + 1, 0);
            for (uint64_t k : _current) ++_counts[digit(k) + 1];
            for (size_t i = 1; i < _counts.size(); ++i) _counts[i] += _counts[i - 1];
            for (uint64_t k : _current) _scratch[_counts[digit(k)]++] = k;
            _current.swap(_scratch);
        };
        pass([](uint64_t k) { return Higher(k); });
        pass([](uint64_t k) { return Lower(k); });
        return;
    }
    const auto packed = [bits](uint64_t key) { return (uint64_t(Lower(key)) << bits) | Higher(key); };
    uint64_t any = 0, all = ~uint64_t(0);
    for (uint64_t k : _current) {
        any |= packed(k);
        all &= packed(k);
    }
    constexpr int kDigit = 11;
    constexpr uint64_t kMask = (1u << kDigit) - 1;
    _counts.resize(size_t(1) << kDigit);
    for (int shift = 0; shift < 2 * bits; shift += kDigit) {
        if ((((any ^ all) >> shift) & kMask) == 0) continue;
        std::fill(_counts.begin(), _counts.end(), 0);
        for (uint64_t k : _current) ++_counts[(packed(k) >> shift) & kMask];
        uint32_t sum = 0;
        for (uint32_t& c : _counts) {
            uint32_t n = c;
            c = sum;
            sum += n;
        }
        for (uint64_t k : _current) _scratch[_counts[(packed(k) >> shift) & kMask]++] = k;
        _current.swap(_scratch);
    }
}

void ContactPairs::Finish() {
    if (_current.size() < 1024)
        std::sort(_current.begin(), _current.end());
    else
        SortLarge();
    // Repeats dropped, then the enters marked by walking both sorted lists side
    // by side. Both passes go without branches on the keys: in a crowded step
    // whether a pair repeats or is new is close to a coin toss.
    uint64_t* keys = _current.data();
    const size_t n = _current.size();
    size_t out = n > 0 ? 1 : 0;
    for (size_t i = 1; i < n; ++i) {
        keys[out] = keys[i];
        out += keys[i] != keys[out - 1];
    }
    _current.resize(out);
    const uint64_t* previous = _previous.data();
    const size_t m = _previous.size();
    size_t i = 0, p = 0, enters = 0;
    while (i < out) {
        const uint64_t a = keys[i];
        // Past the last step's pairs, every key is new (keys never have the top bit).
        const uint64_t b = p < m ? previous[p] & ~kEnterBit : ~uint64_t(0);
        const bool isNew = a < b;
        const bool advance = a <= b;
        keys[i] = isNew ? a | kEnterBit : a;
        enters += isNew;
        i += advance;
        p += b <= a;
    }
    _enters = enters;
}

void ContactPairs::Forget(const std::vector<uint32_t>& sortedOrders) {
    if (sortedOrders.empty()) return;
    const uint32_t lo = sortedOrders.front(), hi = sortedOrders.back();
    auto gone = [&](uint32_t order) {
        return order >= lo && order <= hi &&
               std::binary_search(sortedOrders.begin(), sortedOrders.end(), order);
    };
    // Called between steps: the last step's pairs are still the current ones,
    // sorted by their lower order, so that side is a walk along both lists.
    auto next = sortedOrders.begin();
    _current.erase(std::remove_if(_current.begin(), _current.end(),
                                  [&](uint64_t k) {
                                      k &= ~kEnterBit;
                                      const uint32_t lower = Lower(k);
                                      while (next != sortedOrders.end() && *next < lower) ++next;
                                      return (next != sortedOrders.end() && *next == lower) ||
                                             gone(Higher(k));
                                  }),
                   _current.end());
}

}  // namespace platform
