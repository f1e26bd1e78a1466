#include "platform/physics/ContactPairs.h"

#include <algorithm>

namespace platform {

void ContactPairs::Finish() {
    std::sort(_current.begin(), _current.end(),
              [](const ContactPair& x, const ContactPair& y) { return x.key < y.key; });
    _current.erase(std::unique(_current.begin(), _current.end(),
                               [](const ContactPair& x, const ContactPair& y) { return x.key == y.key; }),
                   _current.end());
    // Both lists are sorted: one merge pass finds the new pairs.
    _enters = 0;
    size_t p = 0;
    for (ContactPair& pair : _current) {
        while (p < _previous.size() && _previous[p] < pair.key) ++p;
        pair.enter = p == _previous.size() || _previous[p] != pair.key;
        if (pair.enter) ++_enters;
    }
    _previous.resize(_current.size());
    for (size_t i = 0; i < _current.size(); ++i) _previous[i] = _current[i].key;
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
