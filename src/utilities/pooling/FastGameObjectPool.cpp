/*
 * Keeps a list of clones and treats an inactive one as free, so there is no separate record of
 * what is in use. GetPooledObject tries the remembered slot, then scans the list, then clones a
 * new object if growth is allowed. What it returns is still inactive, so the caller must activate
 * it before asking again, or the scan may find the same object.
 */
#include "utilities/pooling/FastGameObjectPool.h"

#include <algorithm>
#include <utility>

namespace Kesto::Pooling {

FastGameObjectPool::FastGameObjectPool(std::string prefab, int size, Transform* parent)
    : _prefab(std::move(prefab)), _parent(parent ? &parent->gameObject() : nullptr) {
    // A negative size would turn into a huge value in the cast.
    if (size > 0) _items.reserve(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i)
        if (GameObject* item = CreateItem()) item->SetActive(false);
}

GameObject* FastGameObjectPool::CreateItem() {
    GameObject* parent = _parent.Get();
    GameObject* item = Instantiate(_prefab, parent ? &parent->transform() : nullptr);
    if (item) _items.emplace_back(item);
    return item;
}

GameObject* FastGameObjectPool::GetPooledObject() {
    if (GameObject* first = _firstItem.Get()) {
        _firstItem.Reset();
        return first;
    }
    for (const Ref<GameObject>& ref : _items)
        if (GameObject* item = ref.Get(); item && !item->activeSelf()) return item;
    return allowGrow ? CreateItem() : nullptr;
}

void FastGameObjectPool::ReturnObjectToPool(GameObject* object) {
    if (!object) return;
    if (object->activeSelf()) object->SetActive(false);
    // Only an empty slot is filled; further clones returned meanwhile are found by the scan.
    if (!_firstItem) _firstItem = object;
}

void FastGameObjectPool::Clear() {
    for (const Ref<GameObject>& ref : _items)
        if (GameObject* item = ref.Get()) Destroy(item);
    GameObject* first = _firstItem.Get();
    // The slot may hold an object this pool did not create, which the loop above has not reached.
    // One that is listed has already been passed to Destroy.
    bool listed = std::find(_items.begin(), _items.end(), _firstItem) != _items.end();
    if (first && !listed) Destroy(first);
    _items.clear();
    _firstItem.Reset();
}

void FastGameObjectPool::ResetAllObjectsToPool() {
    for (const Ref<GameObject>& ref : _items)
        if (GameObject* item = ref.Get()) item->SetActive(false);
}

}  // namespace Kesto::Pooling
