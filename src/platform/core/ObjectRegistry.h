#pragma once
// Slots for weak handles: an index plus a generation that is bumped each time
// the slot is freed, so a stale handle can never reach a newer object.
#include <cstdint>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

class ObjectRegistry {
  public:
    ObjectRegistry();
    void Register(Object& object);
    void Unregister(Object& object);
    // The live object for a handle, or nullptr when it was destroyed.
    Object* Lookup(uint32_t index, uint32_t generation) const {
        if (index == 0 || index >= _slots.size()) return nullptr;
        const Slot& slot = _slots[index];
        if (slot.generation != generation || slot.object == nullptr || slot.object->IsDestroyed())
            return nullptr;
        return slot.object;
    }
    size_t LiveCount() const { return _live; }

  private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> _slots;
    std::vector<uint32_t> _free;
    size_t _live = 0;
};

}  // namespace platform
