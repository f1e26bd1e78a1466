#include "platform/physics/ContactPairs.h"

#include <algorithm>

namespace platform {

void ContactPairs::Finish() {
    if (_current.size() < 1024) {
        std::sort(_current.begin(), _current.end(),
                  [](const ContactPair& x, const ContactPair& y) { return x.key < y.key; });
    } else {
        // Tens of thousands of pairs a step: a radix sort on 16-bit digits, skipping
        // the digits every key shares (creation orders rarely use all 32 bits).
        uint64_t any = 0, all = ~uint64_t(0);
        for (const ContactPair& p : _current) {
            any |= p.key;
            all &= p.key;
        }
        _scratch.resize(_current.size());
        _counts.resize(1u << 16);
        for (int shift = 0; shift < 64; shift += 16) {
            if ((((any ^ all) >> shift) & 0xFFFF) == 0) continue;
            std::fill(_counts.begin(), _counts.end(), 0);
            for (const ContactPair& p : _current) ++_counts[(p.key >> shift) & 0xFFFF];
            uint32_t sum = 0;
            for (uint32_t& c : _counts) {
                uint32_t n = c;
                c = sum;
                sum += n;
            }
            for (const ContactPair& p : _current) _scratch[_counts[(p.key >> shift) & 0xFFFF]++] = p;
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
