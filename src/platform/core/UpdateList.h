#pragma once
// The components of one update hook, in creation order, each with a mark that
// says it may be ready to run. A pass steps from mark to mark: pooled objects
// lie asleep by the thousand, and reading each of them every pass cost more
// than many of the updates. A mark is set whenever a component may have become
// ready (started, enabled, its object activated); a pass that finds a marked
// component not ready clears its mark.
#include <bit>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

class UpdateList {
  public:
    static constexpr uint32_t kNotListed = ~0u;

    // `slot`: the member of Component that holds its place in this list.
    explicit UpdateList(uint32_t Component::*slot) : _slot(slot) {}

    size_t size() const { return _items.size(); }

    void Add(Component& c) {
        c.*_slot = static_cast<uint32_t>(_items.size());
        _items.push_back(&c);
        if (_marks.size() * 64 < _items.size()) _marks.resize(_items.capacity() / 64 + 1, 0);
    }

    void Mark(const Component& c) {
        const uint32_t i = c.*_slot;
        if (i != kNotListed) _marks[i / 64] |= uint64_t{1} << (i % 64);
    }

    // Runs `run` on every marked component whose place is below the list's size
    // at the start, in list order, while `ready` says so; a mark set during the
    // pass further on is seen when the pass gets there, as a plain scan would.
    template <class Ready, class Run>
    void Pass(Ready ready, Run run) {
        const size_t n = _items.size();
        for (size_t i = Next(0, n); i < n; i = Next(i + 1, n)) {
            Component* c = _items[i];
            if (ready(c))
                run(c);
            else
                _marks[i / 64] &= ~(uint64_t{1} << (i % 64));
        }
    }

    // Drops the components that `gone` names, keeping the order and marks of the rest.
    template <class Gone>
    void RemoveIf(Gone gone) {
        size_t out = 0;
        for (size_t i = 0; i < _items.size(); ++i) {
            Component* c = _items[i];
            if (gone(c)) {
                c->*_slot = kNotListed;
                continue;
            }
            const bool marked = _marks[i / 64] >> (i % 64) & 1u;
            _marks[out / 64] =
                (_marks[out / 64] & ~(uint64_t{1} << (out % 64))) | (uint64_t{marked} << (out % 64));
            _items[out] = c;
            c->*_slot = static_cast<uint32_t>(out);
            ++out;
        }
        for (size_t i = out; i < _items.size(); ++i) _marks[i / 64] &= ~(uint64_t{1} << (i % 64));
        _items.resize(out);
    }

  private:
    // The first marked place at or after `from`, or `n` when none is below it.
    size_t Next(size_t from, size_t n) const {
        for (size_t w = from / 64; w * 64 < n; ++w) {
            uint64_t word = _marks[w];
            if (w == from / 64) word &= ~uint64_t{0} << (from % 64);
            if (word) {
                const size_t i = w * 64 + static_cast<size_t>(std::countr_zero(word));
                return i < n ? i : n;
            }
        }
        return n;
    }

    uint32_t Component::*_slot;
    std::vector<Component*> _items;
    std::vector<uint64_t> _marks;
};

}  // namespace platform
