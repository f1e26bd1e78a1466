/*
 * Reuses released clones, newest first, and makes a new one only when no live one is left on the
 * stack. Clones that are handed out are counted but not tracked, so one comes back only through
 * Release.
 */
#include "utilities/pooling/GameObjectPool.h"

#include <utility>

namespace Kesto::Pooling {

GameObjectPool::GameObjectPool(std::string prefab, Transform* parent)
    : _prefab(std::move(prefab)), _parent(parent ? &parent->gameObject() : nullptr) {}

GameObject* GameObjectPool::Get() {
    while (!_stack.empty()) {
        GameObject* object = _stack.back().Get();
        // Popped before the test, so handles of destroyed clones leave the stack as they are met.
        _stack.pop_back();
        if (object) return object;
    }
    GameObject* parent = _parent.Get();
    GameObject* made = Instantiate(_prefab, parent ? &parent->transform() : nullptr);
    // Room on the stack for every clone made, so handing one back never allocates.
    if (made && _stack.capacity() < static_cast<size_t>(++_made))
        _stack.reserve(2 * static_cast<size_t>(_made));
    return made;
}

void GameObjectPool::Release(GameObject* object) {
    if (!object) return;
    // Pushing the same object twice would let two later Get calls return it to different callers.
    if (!_stack.empty() && _stack.back().Get() == object) {
        Log::Error("Internal error. Trying to release an object that is already released to pool.");
        return;
    }
    if (object->activeSelf()) object->SetActive(false);
    _stack.emplace_back(object);
}

}  // namespace Kesto::Pooling
