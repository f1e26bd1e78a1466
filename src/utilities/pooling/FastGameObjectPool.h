#pragma once
// A pool of clones of one template that finds a free one by scanning for an
// inactive clone, with one remembered slot so "return one, take one" is constant time.
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace Kesto::Pooling {

class FastGameObjectPool final {
  public:
    FastGameObjectPool(std::string prefab, int size, Transform* parent);

    const std::string& prefab() const { return _prefab; }
    bool allowGrow = true;

    // Not activated; nullptr when nothing is free and the pool may not grow.
    GameObject* GetPooledObject();
    void ReturnObjectToPool(GameObject* object);
    void Clear();
    void ResetAllObjectsToPool();

    int Count() const { return static_cast<int>(_items.size()); }

  private:
    GameObject* CreateItem();

    std::string _prefab;
    std::vector<Ref<GameObject>> _items;
    Ref<GameObject> _firstItem;
    Ref<GameObject> _parent;
};

}  // namespace Kesto::Pooling
