#pragma once
// The set of touching pairs of one step, sorted by the creation order of the
// two colliders, and its difference to the previous step: a pair that was not
// there before is an enter, one that was is a stay. Pairs that went missing
// simply drop out, so a later overlap is a new enter.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct ContactPair {
    uint64_t key;   // lower creation order in the high half
    uint32_t a;     // caller's index of the lower collider
    uint32_t bits;  // caller's index of the higher one; the top bit marks an enter

    uint32_t b() const { return bits & 0x7FFFFFFFu; }
    bool enter() const { return (bits & 0x80000000u) != 0; }
};

class ContactPairs {
  public:
    static uint64_t Key(uint32_t orderA, uint32_t orderB) {
        return orderA < orderB ? (uint64_t(orderA) << 32) | orderB : (uint64_t(orderB) << 32) | orderA;
    }

    void Clear() { _current.clear(); }
    // `a` must be the collider with the lower creation order.
    void Add(uint64_t key, uint32_t a, uint32_t b) { _current.push_back({key, a, b}); }
    // Sorts this step's pairs, drops duplicates, marks enters, and keeps the
    // keys as the reference for the next step.
    void Finish();
    // Forgets every remembered pair of a collider (it left the world).
    void Forget(const std::vector<uint32_t>& sortedOrders);

    const std::vector<ContactPair>& pairs() const { return _current; }
    size_t enterCount() const { return _enters; }

  private:
    std::vector<ContactPair> _current;
    void SortLarge();

    std::vector<ContactPair> _scratch;
    std::vector<uint32_t> _counts, _starts;
    std::vector<uint64_t> _previous, _previousNext;
    size_t _enters = 0;
};

}  // namespace platform
