/*
 * Gives each registered object a slot index and generation, which weak handles later pass to
 * LookupHandle to reach the object through the current world.
 */
#include "platform/core/ObjectRegistry.h"

#include "platform/core/World.h"

namespace platform {

ObjectRegistry::ObjectRegistry() {
    _slots.resize(1);
}  // index 0 means "none"

void ObjectRegistry::Register(Object& object) {
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
        // Room for every slot to come free, so freeing never allocates.
        if (_free.capacity() < _slots.capacity()) _free.reserve(_slots.capacity());
    }
    Slot& slot = _slots[index];
    slot.object = &object;
    object._handleIndex = index;
    object._handleGeneration = slot.generation;
    ++_live;
}

void ObjectRegistry::Unregister(Object& object) {
    uint32_t index = object._handleIndex;
    // Index 0, or a slot that holds another object or none, makes this a no-op, so unregistering
    // twice cannot free a slot twice.
    if (index == 0 || index >= _slots.size() || _slots[index].object != &object) return;
    Slot& slot = _slots[index];
    slot.object = nullptr;
    // Wraps from 4294967295 to 1, keeping 0 out of use as a generation.
    if (++slot.generation == 0) slot.generation = 1;
    _free.push_back(index);
    --_live;
}

Object* LookupHandle(uint32_t index, uint32_t generation) {
    World* world = World::Current();
    return world ? world->registry().Lookup(index, generation) : nullptr;
}

}  // namespace platform
