#pragma once
// The set of touching pairs of one step, sorted by the creation order of the
// two colliders, and its difference to the previous step: a pair that was not
// there before is an enter, one that was is a stay. Pairs that went missing
// simply drop out, so a later overlap is a new enter.
//
// A pair is its key alone (two creation orders); callers map orders back to
// their own records. Keeping the elements at eight bytes matters: a crowded
// step sorts a hundred thousand of them.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class ContactPairs {
  public:
    static uint64_t Key(uint32_t orderA, uint32_t orderB) {
        return orderA < orderB ? (uint64_t(orderA) << 32) | orderB : (uint64_t(orderB) << 32) | orderA;
    }
    static uint32_t Lower(uint64_t key) { return static_cast<uint32_t>(key >> 32); }
    static uint32_t Higher(uint64_t key) { return static_cast<uint32_t>(key); }

    // Starts a step; the last step's pairs become the reference.
    void Clear() {
        _previous.swap(_current);
        _current.clear();
    }
    void Add(uint64_t key) { _current.push_back(key); }
    // Room for `pairs` pairs a step, in both the step's list and the reference.
    void Reserve(size_t pairs) {
        _current.reserve(pairs);
        _previous.reserve(pairs);
    }
    // Adds again those of the last step's pairs that keep(key) says still hold.
    template <class F>
    void CarryOver(F&& keep) {
        for (uint64_t k : _previous)
            if (keep(k & ~kEnterBit)) _current.push_back(k & ~kEnterBit);
    }
    // Sorts this step's pairs, drops repeats, marks enters, and keeps the keys
    // as the reference for the next step.
    void Finish();
    // Forgets every remembered pair of a collider (it left the world).
    void Forget(const std::vector<uint32_t>& sortedOrders);

    size_t size() const { return _current.size(); }
    uint64_t key(size_t i) const { return _current[i] & ~kEnterBit; }
    bool enter(size_t i) const { return (_current[i] & kEnterBit) != 0; }
    size_t enterCount() const { return _enters; }

  private:
    // Orders never reach 2^31 (one per collider ever made), so the top bit is free.
    static constexpr uint64_t kEnterBit = uint64_t(1) << 63;
    void SortLarge();

    std::vector<uint64_t> _current;
    std::vector<uint64_t> _scratch;
    std::vector<uint32_t> _counts;
    std::vector<uint64_t> _previous;  // the last step's pairs, enter bits and all
    size_t _enters = 0;
};

}  // namespace platform
