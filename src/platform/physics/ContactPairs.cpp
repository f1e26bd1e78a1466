#include "platform/physics/ContactPairs.h"

#include <algorithm>

namespace platform {

// Tens of thousands of pairs a step. Creation orders use few of their 32 bits:
// one counting pass on the lower collider's order puts every pair in its
// bucket, and the buckets (a dozen pairs each) are finished by insertion sort.
// With wide orders, a radix sort on the packed key instead.
void ContactPairs::SortLarge() {
    uint32_t widest = 0;
    for (const ContactPair& p : _current) widest |= static_cast<uint32_t>(p.key);
    int bits = 0;
    while (bits < 32 && (widest >> bits) != 0) ++bits;
    _scratch.resize(_current.size());
    if (bits <= 17) {
        _counts.assign((size_t(1) << bits) + 1, 0);
        for (const ContactPair& p : _current) ++_counts[(p.key >> 32) + 1];
        for (size_t i = 1; i < _counts.size(); ++i) _counts[i] += _counts[i - 1];
        _starts.assign(_counts.begin(), _counts.end());
        for (const ContactPair& p : _current) _scratch[_counts[p.key >> 32]++] = p;
        for (size_t bucket = 0; bucket + 1 < _starts.size(); ++bucket) {
            ContactPair* first = _scratch.data() + _starts[bucket];
            ContactPair* last = _scratch.data() + _starts[bucket + 1];
            for (ContactPair* i = first + 1; i < last; ++i) {
                ContactPair v = *i;
                ContactPair* j = i;
                for (; j > first && (j - 1)->key > v.key; --j) *j = *(j - 1);
                *j = v;
            }
        }
        _current.swap(_scratch);
        return;
    }
    const auto packed = [bits](uint64_t key) { return ((key >> 32) << bits) | (key & 0xFFFFFFFFu); };
    uint64_t any = 0, all = ~uint64_t(0);
    for (const ContactPair& p : _current) {
        any |= packed(p.key);
        all &= packed(p.key);
    }
    constexpr int kDigit = 11;
    constexpr uint64_t kMask = (1u << kDigit) - 1;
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

void ContactPairs::Finish() {
    if (_current.size() < 1024) {
        std::sort(_current.begin(), _current.end(),
                  [](const ContactPair& x, const ContactPair& y) { return x.key < y.key; });
    } else {
        SortLarge();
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
