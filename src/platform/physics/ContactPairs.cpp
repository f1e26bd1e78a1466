#include "platform/physics/ContactPairs.h"

#include <algorithm>

namespace platform {

void ContactPairs::Finish() {
    if (_current.size() < 1024) {
        std::sort(_current.begin(), _current.end(),
                  [](const ContactPair& x, const ContactPair& y) { return x.key < y.key; });
    } else {
        // Tens of thousands of pairs a step: a radix sort. Creation orders use few
        // of their 32 bits, so the two halves of the key are packed next to each
        // other first and only the bits that vary are sorted on, 11 at a time.
        uint32_t widest = 0;
        for (const ContactPair& p : _current) widest |= static_cast<uint32_t>(p.key);
        int bits = 0;
        while (bits < 32 && (widest >> bits) != 0) ++bits;
        const auto packed = [bits](uint64_t key) { return ((key >> 32) << bits) | (key & 0xFFFFFFFFu); };
        uint64_t any = 0, all = ~uint64_t(0);
        for (const ContactPair& p : _current) {
            any |= packed(p.key);
            all &= packed(p.key);
        }
        constexpr int kDigit = 11;
        constexpr uint64_t kMask = (1u << kDigit) - 1;
        _scratch.resize(_current.size());
        _counts.resize(size_t(1) << kDigit);
        for (int shift = 0; shift < 2 * bits; shift += kDigit) {
            if ((((any ^ all) >> shift) & kMask) == 0) continue;
            std::fill(_counts.begin(), _counts.end(), 0);
            for (const ContactPair& p : _current) ++_counts[(packed(p.key) >> shift) & kMask];
            uint32_t sum = 0;
            for (uint32_t& c : _counts) {
                uint32_t n = c;
                c = sum;
                sum += n;
            }
            for (const ContactPair& p : _current) _scratch[_counts[(packed(p.key) >> shift) & kMask]++] = p;
            _current.swap(_scratch);
        }
    }
    // One pass: drop repeats, mark the pairs that were not there before, and
    // keep the keys for the next step. Both lists are sorted.
    _enters = 0;
    size_t p = 0, out = 0;
    _previousNext.clear();
    for (size_t i = 0; i < _current.size(); ++i) {
        ContactPair pair = _current[i];
        if (out > 0 && _current[out - 1].key == pair.key) continue;
        while (p < _previous.size() && _previous[p] < pair.key) ++p;
        if (p == _previous.size() || _previous[p] != pair.key) {
            pair.bits |= 0x80000000u;
            ++_enters;
        }
        _current[out++] = pair;
        _previousNext.push_back(pair.key);
    }
    _current.resize(out);
    _previous.swap(_previousNext);
}

void ContactPairs::Forget(const std::vector<uint32_t>& sortedOrders) {
    if (sortedOrders.empty()) return;
    auto gone = [&](uint32_t order) {
        return std::binary_search(sortedOrders.begin(), sortedOrders.end(), order);
    };
    _previous.erase(std::remove_if(_previous.begin(), _previous.end(),
                                   [&](uint64_t k) { return gone(uint32_t(k >> 32)) || gone(uint32_t(k)); }),
                    _previous.end());
}

}  // namespace platform
