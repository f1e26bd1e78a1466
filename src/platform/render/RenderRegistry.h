#pragma once
// Per-world lists of what the renderer needs each frame (mesh renderers, blob
// shadows, sprites, lights, cameras). Components join in OnEnable and leave in
// OnDisable, so a frame never scans the world's objects; a list is kept in
// construction order so draws tie-break the same way from frame to frame.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

class World;
class MeshRenderer;
class BlobShadow;
class SpriteRenderer;
class Light;
class Camera;
class RenderRegistry;

// A listed component's place: kept by the component, read by its list.
struct RegistryLink {
    RegistryLink();  // takes the next construction number
    uint64_t order;
    // Where the list last put it, -1 while unlisted; the list may have moved it since.
    int32_t slot = -1;
    RenderRegistry* registry = nullptr;
};

// Items in construction order. Each frame brings some back out of turn (effects shown again), so
// the list keeps every item's number beside it: settling sorts only the newcomers and merges
// them in, and finding an item to remove is a search of the numbers, never a visit to every item.
template <class T>
class RegisteredList {
  public:
    void Add(T* item, RegistryLink& link) {
        if (_sorted == _items.size() && (_orders.empty() || _orders.back() < link.order)) ++_sorted;
        link.slot = static_cast<int32_t>(_items.size());
        _items.push_back(item);
        _orders.push_back(link.order);
    }
    void Remove(RegistryLink& link) {
        if (link.slot < 0) return;
        const size_t at = Find(link);
        if (at < _items.size()) {
            _items[at] = nullptr;
            _holes = true;
        }
        link.slot = -1;
    }
    // Listed items in construction order; settles additions and removals first.
    std::span<T* const> Items() {
        if (_holes) Compact();
        if (_sorted < _items.size()) MergeNewcomers();
        return {_items.data(), _items.size()};
    }
    // Construction numbers of Items(), entry for entry; call after Items().
    std::span<const uint64_t> Orders() const { return {_orders.data(), _orders.size()}; }
    bool empty() const { return _items.empty(); }

  private:
    size_t Find(const RegistryLink& link) const {
        const size_t hint = static_cast<size_t>(link.slot);
        // Nulls keep their numbers until compacted, and an item that left and came back sits
        // among the newcomers with the same number: only a live entry is the item.
        if (hint < _items.size() && _orders[hint] == link.order && _items[hint]) return hint;
        auto sortedEnd = _orders.begin() + static_cast<std::ptrdiff_t>(_sorted);
        auto it = std::lower_bound(_orders.begin(), sortedEnd, link.order);
        if (it != sortedEnd && *it == link.order && _items[static_cast<size_t>(it - _orders.begin())])
            return static_cast<size_t>(it - _orders.begin());
        for (size_t i = _sorted; i < _items.size(); ++i)
            if (_orders[i] == link.order && _items[i]) return i;
        return _items.size();
    }
    void Compact() {
        size_t kept = 0, keptSorted = 0;
        for (size_t i = 0; i < _items.size(); ++i) {
            if (!_items[i]) continue;
            if (i < _sorted) ++keptSorted;
            _items[kept] = _items[i];
            _orders[kept] = _orders[i];
            ++kept;
        }
        _items.resize(kept);
        _orders.resize(kept);
        _sorted = keptSorted;
        _holes = false;
    }
    void MergeNewcomers() {
        _newcomers.clear();
        for (size_t i = _sorted; i < _items.size(); ++i) _newcomers.push_back({_orders[i], _items[i]});
        std::sort(_newcomers.begin(), _newcomers.end(),
                  [](const Entry& a, const Entry& b) { return a.order < b.order; });
        // From the back, so every move lands on a place already read.
        size_t i = _sorted, j = _newcomers.size(), k = _items.size();
        while (j > 0) {
            --k;
            if (i > 0 && _orders[i - 1] > _newcomers[j - 1].order) {
                --i;
                _items[k] = _items[i];
                _orders[k] = _orders[i];
            } else {
                --j;
                _items[k] = _newcomers[j].item;
                _orders[k] = _newcomers[j].order;
            }
        }
        _sorted = _items.size();
    }

    struct Entry {
        uint64_t order;
        T* item;
    };
    std::vector<T*> _items;         // nulls where items left, until the next Items()
    std::vector<uint64_t> _orders;  // construction number of each entry, nulls' too
    size_t _sorted = 0;             // entries before this are in order; the rest came since
    std::vector<Entry> _newcomers;  // scratch, kept so settling takes no memory
    bool _holes = false;
};

class RenderRegistry {
  public:
    // The world's lists, made on first use; never freed, so a component leaving
    // during shutdown always finds its list.
    static RenderRegistry& Of(const World& world);
    // Null when nothing of that world was ever listed.
    static RenderRegistry* Find(const World& world);

    RegisteredList<MeshRenderer> meshes;
    RegisteredList<BlobShadow> shadows;
    RegisteredList<SpriteRenderer> sprites;
    RegisteredList<Light> lights;
    RegisteredList<Camera> cameras;
};

}  // namespace platform
