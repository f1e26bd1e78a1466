#pragma once
// A stack of inactive clones of one template. Objects are held by handle, so a
// clone destroyed behind the pool's back (a scene unload) is skipped, never reused.
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace Kesto::Pooling {

class GameObjectPool {
  public:
    GameObjectPool(std::string prefab, Transform* parent);

    // Not activated: the caller places the object first, then activates it.
    // nullptr when the template cannot be cloned.
    GameObject* Get();
    void Release(GameObject* object);

    int CountInactive() const { return static_cast<int>(_stack.size()); }
    const std::string& prefab() const { return _prefab; }

  private:
    std::vector<Ref<GameObject>> _stack;
    std::string _prefab;
    Ref<GameObject> _parent;
    int _made = 0;
};

}  // namespace Kesto::Pooling
