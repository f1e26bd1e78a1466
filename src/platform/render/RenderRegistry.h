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
    int32_t slot = -1;
    RenderRegistry* registry = nullptr;
};

template <class T>
class RegisteredList {
  public:
    void Add(T* item, RegistryLink& link) {
        link.slot = static_cast<int32_t>(_items.size());
        if (link.order < _maxOrder) _unsorted = true;
        _maxOrder = std::max(_maxOrder, link.order);
        _items.push_back(item);
    }
    void Remove(RegistryLink& link) {
        if (link.slot < 0 || static_cast<size_t>(link.slot) >= _items.size()) return;
        _items[static_cast<size_t>(link.slot)] = nullptr;
        link.slot = -1;
        _holes = true;
    }
    // Listed items in construction order; settles additions and removals first.
    std::span<T* const> Items() {
        if (_holes) {
            _items.erase(std::remove(_items.begin(), _items.end(), nullptr), _items.end());
            _holes = false;
            _renumber = true;
        }
        if (_unsorted) {
            std::sort(_items.begin(), _items.end(), [](const T* a, const T* b) {
                return a->registryLink().order < b->registryLink().order;
            });
            _unsorted = false;
            _renumber = true;
        }
        if (_renumber) {
            for (size_t i = 0; i < _items.size(); ++i)
                _items[i]->registryLink().slot = static_cast<int32_t>(i);
            _renumber = false;
        }
        return {_items.data(), _items.size()};
    }
    bool empty() const { return _items.empty(); }

  private:
    std::vector<T*> _items;  // nulls where items left, until the next Items()
    uint64_t _maxOrder = 0;
    bool _holes = false, _unsorted = false, _renumber = false;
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
